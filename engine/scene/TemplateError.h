#pragma once
// The error a broken template or scene file raises: it names the file, the object path inside
// it ("Vehicle_FamilyCar/GunPoint"), the component type and the field, so content errors can
// be fixed without a debugger.

#include <stdexcept>
#include <string>

namespace engine {

class TemplateError : public std::runtime_error {
public:
    TemplateError(std::string file_, std::string objectPath_, std::string component_, std::string field_,
                  const std::string& problem)
        : std::runtime_error(Compose(file_, objectPath_, component_, field_, problem)),
          file(std::move(file_)), objectPath(std::move(objectPath_)), component(std::move(component_)),
          field(std::move(field_)) {}

    const std::string file;        // resource path of the template or scene file
    const std::string objectPath;  // slash-separated names from the file's root object
    const std::string component;   // component type, empty for the object's own fields
    const std::string field;       // field name, empty when the whole file is at fault

private:
    static std::string Compose(const std::string& file, const std::string& path, const std::string& component,
                               const std::string& field, const std::string& problem) {
        std::string text = file;
        if (!path.empty()) text += ": object \"" + path + "\"";
        if (!component.empty()) text += ", component \"" + component + "\"";
        if (!field.empty()) text += ", field \"" + field + "\"";
        return text + ": " + problem;
    }
};

}  // namespace engine
