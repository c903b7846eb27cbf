#pragma once
// The one way components read their fields from a template's JSON. Each Read keeps the
// caller's default when the field is absent; Require insists on it. A field of the wrong
// kind, and any field the component never asked for, is a TemplateError naming the file,
// object path, component and field. Lives only while one component is being built.
//
// JSON forms: numbers, booleans, strings; Vector3 as [x, y, z]; Quaternion as Euler degrees
// [pitch, yaw, roll] or [x, y, z, w]; Color as [r, g, b] or [r, g, b, a] in 0-1.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/TemplateError.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, std::string file, std::string objectPath, std::string component);

    bool Has(std::string_view name) const;

    void Read(std::string_view name, float& out);
    void Read(std::string_view name, double& out);
    void Read(std::string_view name, int& out);
    void Read(std::string_view name, bool& out);
    void Read(std::string_view name, std::string& out);
    void Read(std::string_view name, Vector3& out);
    void Read(std::string_view name, Quaternion& out);
    void Read(std::string_view name, Color& out);
    void Read(std::string_view name, std::vector<float>& out);
    void Read(std::string_view name, std::vector<std::string>& out);

    // An enumeration written by name: {"mode": "Yoyo"} with {{"Restart", ...}, {"Yoyo", ...}}.
    template <typename E>
    void ReadEnum(std::string_view name, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        std::string text;
        if (!Has(name)) {
            consumed.insert(std::string(name));
            return;
        }
        Read(name, text);
        for (const auto& [key, value] : names)
            if (key == text) {
                out = value;
                return;
            }
        Fail(name, "unknown value \"" + text + "\"");
    }

    template <typename T>
    void Require(std::string_view name, T& out) {
        if (!Has(name)) Fail(name, "missing");
        Read(name, out);
    }

    // The raw JSON of a field with a shape of its own (marked as read); nullptr when absent.
    const nlohmann::json* Raw(std::string_view name);

    [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;
    // Raises the error for the first field nobody read (a typo in the template).
    void CheckAllRead() const;

private:
    const nlohmann::json* Find(std::string_view name);
    float Number(std::string_view name, const nlohmann::json& value) const;

    const nlohmann::json& fields;
    std::string file;
    std::string objectPath;
    std::string component;
    std::set<std::string, std::less<>> consumed;
};

}  // namespace engine
