/*
 * Writes a finished picture as a PNG under the root folder and turns a failed write into an
 * exception carrying its message.
 */
#include "tools/picture-gen/Pictures.h"

#include <stdexcept>
#include <string>

namespace picturegen {

void Save(Painter& painter, const std::filesystem::path& root, std::string_view resourcePath) {
    std::string error;
    const std::filesystem::path file = root / (std::string(resourcePath) + ".png");
    if (!painter.Picture().SavePng(file, &error)) {
        throw std::runtime_error(error);
    }
}

}  // namespace picturegen
