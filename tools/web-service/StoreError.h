#pragma once
// What a web store throws when its database fails (cannot open, lost connection, a statement
// refused). The request handling turns it into the service's error answer.

#include <stdexcept>

namespace webservice {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace webservice
