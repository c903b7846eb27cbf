/*
 * Turns JSON values into typed fields and remembers each name asked for, so leftovers can be
 * reported. The Read overloads go through Find, which marks the name, then check the JSON kind and
 * either assign the output or throw through Fail. CheckAllRead compares the object's keys with the
 * remembered names, so it has to run after the component's last read.
 */
#include "engine/scene/FieldReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

FieldReader::FieldReader(const nlohmann::json& fields_, std::string file_, std::string objectPath_,
                         std::string component_)
    : fields(fields_), file(std::move(file_)), objectPath(std::move(objectPath_)), component(std::move(component_)) {
    // Marked up front because it names the component and isn't one of its fields; otherwise
    // CheckAllRead would reject it.
    consumed.insert("type");
}

// Doesn't mark the name: a field that is only tested here still counts as unknown in CheckAllRead.
bool FieldReader::Has(std::string_view name) const {
    return fields.is_object() && fields.find(name) != fields.end();
}

// Marks the name even when the field is absent. The pointer leads into the caller's JSON, which is
// held by reference and must outlive this reader.
const nlohmann::json* FieldReader::Find(std::string_view name) {
    consumed.insert(std::string(name));
    if (!fields.is_object()) return nullptr;
    const auto it = fields.find(name);
    return it == fields.end() ? nullptr : &*it;
}

void FieldReader::Fail(std::string_view field, const std::string& problem) const {
    throw TemplateError(file, objectPath, component, std::string(field), problem);
}

float FieldReader::Number(std::string_view name, const nlohmann::json& value) const {
    if (!value.is_number()) Fail(name, "expected a number");
    const double number = value.get<double>();
    // 1e300 in a position would become infinity (or worse) in a float: an error, not a value.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(name, "number out of range");
    return static_cast<float>(number);
}

void FieldReader::Read(std::string_view name, float& out) {
    if (const auto* v = Find(name)) out = Number(name, *v);
}

void FieldReader::Read(std::string_view name, double& out) {
    if (const auto* v = Find(name)) {
        if (!v->is_number()) Fail(name, "expected a number");
        const double number = v->get<double>();
        if (!std::isfinite(number)) Fail(name, "number out of range");
        out = number;
    }
}

void FieldReader::Read(std::string_view name, int& out) {
    if (const auto* v = Find(name)) {
        // The test goes by how the number is stored, so 3.0, parsed as floating point, is refused
        // where 3 is accepted.
        if (!v->is_number_integer()) Fail(name, "expected an integer");
        // 18446744073709551615 is an unsigned JSON number: read as signed it would be -1.
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
            Fail(name, "integer out of range");
        // Unsigned values that get here fit in an int, so the signed read can't wrap. The next
        // check catches signed ones such as -3000000000.
        const auto value = v->get<std::int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) Fail(name, "integer out of range");
        out = static_cast<int>(value);
    }
}

void FieldReader::Read(std::string_view name, bool& out) {
    if (const auto* v = Find(name)) {
        if (!v->is_boolean()) Fail(name, "expected true or false");
        out = v->get<bool>();
    }
}

void FieldReader::Read(std::string_view name, std::string& out) {
    if (const auto* v = Find(name)) {
        if (!v->is_string()) Fail(name, "expected a string");
        out = v->get<std::string>();
    }
}

void FieldReader::Read(std::string_view name, Vector3& out) {
    if (const auto* v = Find(name)) {
        if (!v->is_array() || v->size() != 3) Fail(name, "expected [x, y, z]");
        // All three numbers are converted before the assignment, so a bad one throws with the
        // caller's default still in place.
        out = {Number(name, (*v)[0]), Number(name, (*v)[1]), Number(name, (*v)[2])};
    }
}

void FieldReader::Read(std::string_view name, Quaternion& out) {
    if (const auto* v = Find(name)) {
        // The length picks the form: [0, 90, 0] goes through Euler, while [0, 0, 0, 1] is taken
        // component by component.
        if (v->is_array() && v->size() == 3) {
            out = Quaternion::Euler(Number(name, (*v)[0]), Number(name, (*v)[1]), Number(name, (*v)[2]));
        } else if (v->is_array() && v->size() == 4) {
            out = {Number(name, (*v)[0]), Number(name, (*v)[1]), Number(name, (*v)[2]), Number(name, (*v)[3])};
        } else {
            Fail(name, "expected Euler degrees [pitch, yaw, roll] or a quaternion [x, y, z, w]");
        }
    }
}

void FieldReader::Read(std::string_view name, Color& out) {
    if (const auto* v = Find(name)) {
        if (!v->is_array() || (v->size() != 3 && v->size() != 4)) Fail(name, "expected [r, g, b] or [r, g, b, a]");
        // Alpha defaults to 1, so [1, 0.5, 0] is opaque. The colour is checked in a local first,
        // and a channel such as 255 throws without changing the output.
        Color c{Number(name, (*v)[0]), Number(name, (*v)[1]), Number(name, (*v)[2]),
                v->size() == 4 ? Number(name, (*v)[3]) : 1.0f};
        for (float channel : {c.r, c.g, c.b, c.a})
            if (channel < 0.0f || channel > 1.0f) Fail(name, "colour channels are 0-1");
        out = c;
    }
}

void FieldReader::Read(std::string_view name, std::vector<float>& out) {
    if (const auto* v = Find(name)) {
        if (!v->is_array()) Fail(name, "expected a list of numbers");
        // Filled aside, so a bad item leaves the caller's list alone. A list that is present
        // replaces the default rather than adding to it, and [] empties it.
        std::vector<float> values;
        for (const auto& item : *v) values.push_back(Number(name, item));
        out = std::move(values);
    }
}

void FieldReader::Read(std::string_view name, std::vector<std::string>& out) {
    if (const auto* v = Find(name)) {
        if (!v->is_array()) Fail(name, "expected a list of strings");
        std::vector<std::string> values;
        for (const auto& item : *v) {
            if (!item.is_string()) Fail(name, "expected a list of strings");
            values.push_back(item.get<std::string>());
        }
        out = std::move(values);
    }
}

// Marks only the outer name; keys nested inside the returned value are the caller's to check.
const nlohmann::json* FieldReader::Raw(std::string_view name) { return Find(name); }

void FieldReader::CheckAllRead() const {
    if (!fields.is_object()) return;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!consumed.contains(it.key())) Fail(it.key(), "unknown field");
}

}  // namespace engine
