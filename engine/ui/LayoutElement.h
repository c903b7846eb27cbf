#pragma once
// A child's wishes to the layout group it sits in: its preferred size (a negative value
// means "use the current size"), or to be left out of the layout altogether.

#include "engine/scene/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    float preferredWidth = -1.0f;   // canvas units
    float preferredHeight = -1.0f;  // canvas units
    bool ignoreLayout = false;

    void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
