/*
 * Reads template fields into vectors, margins and colours, and resolves link paths between
 * widgets. The readers share one order: presence check, raw read, shape check, then assignment, so
 * an absent field leaves the caller's default in place. Failures go through FieldReader::Fail, and
 * the code after a size check relies on that call not returning.
 */
#include "engine/ui/UiFields.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine::ui_fields {

namespace {

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // strtoul alone would accept a sign or leading spaces and stop quietly at the first bad
    // character, so each digit is checked first.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    const unsigned long value = std::strtoul(text.c_str() + 1, nullptr, 16);
    if (text.size() == 7) {
        out = Color::Hex(static_cast<std::uint32_t>(value));
    } else {
        // Eight digits carry alpha in the low byte: "#FF800080" splits into 0xFF8000 and 0x80, an
        // alpha of 128 / 255, about 0.5.
        out = Color::Hex(static_cast<std::uint32_t>(value >> 8), static_cast<float>(value & 0xFF) / 255.0f);
    }
    return true;
}

// Canvas units are a 1280 x 720 screen's; a position or size a hundred screens away is a typo.
constexpr float CANVAS_LIMIT = 100000.0f;

void CheckOnCanvas(FieldReader& fields, std::string_view name, const std::vector<float>& v) {
    for (float value : v)
        if (std::fabs(value) > CANVAS_LIMIT) fields.Fail(name, "out of range (canvas values lie within ±100000)");
}

}  // namespace

void ReadVector2(FieldReader& fields, std::string_view name, Vector2& out) {
    if (!fields.Has(name)) return;
    std::vector<float> v;
    fields.Read(name, v);
    // Must precede the indexing below, which needs exactly two elements.
    if (v.size() != 2) fields.Fail(name, "expected [x, y]");
    CheckOnCanvas(fields, name, v);
    out = {v[0], v[1]};
}

bool ReadMargins(FieldReader& fields, std::string_view name, std::array<float, 4>& out) {
    if (!fields.Has(name)) return false;
    std::vector<float> v;
    fields.Read(name, v);
    if (v.size() != 4) fields.Fail(name, "expected [left, top, right, bottom]");
    CheckOnCanvas(fields, name, v);
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

void ReadColor(FieldReader& fields, std::string_view name, Color& out) {
    const nlohmann::json* raw = fields.Raw(name);
    if (!raw) return;
    if (raw->is_string()) {
        if (!ParseHexColor(raw->get<std::string>(), out)) fields.Fail(name, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    fields.Read(name, out);
}

// Consumes one step per turn: "../Panel" goes to the parent, then to its child lookup for "Panel".
// An empty path yields the starting object; climbing past the root yields nullptr.
GameObject* FollowPath(GameObject& from, std::string_view path) {
    Transform* current = &from.GetTransform();
    while (current && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty() || step == ".") continue;
        current = step == ".." ? current->Parent() : current->Find(step);
    }
    return current ? &current->GetGameObject() : nullptr;
}

void MarkLink(FieldReader& fields, std::string_view name) {
    std::string path;
    fields.Read(name, path);
    // An absent field also leaves the path empty, so Has tells the two apart.
    if (fields.Has(name) && path.empty()) fields.Fail(name, "expected a path (\".\" for the object itself)");
}

}  // namespace engine::ui_fields
