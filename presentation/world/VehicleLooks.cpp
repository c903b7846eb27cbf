/*
 * Produces a vehicle's measurements and colours from a body kind, from a known vehicle id, or from
 * a JSON block laid over existing looks. The body kind's proportions are the base: the id table
 * adds paint and plating to them, and the JSON may swap the kind and then override single values,
 * with later steps winning. FindBlock locates the object to hand to FromJson inside a larger
 * document. Malformed JSON values raise std::runtime_error naming the field, while an unknown id
 * quietly becomes a grey hatchback.
 */
#include "presentation/world/VehicleLooks.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include <cctype>
#include <stdexcept>
#include <utility>

namespace {

struct Kind {
    std::string_view name;
    VehicleLooks::BodyKind kind;
};
// ParseBodyKind accepts only the names listed here, so a new kind needs an entry as well as its
// proportions in ForBodyKind.
constexpr Kind KINDS[] = {
    {"hatchback", VehicleLooks::BodyKind::Hatchback}, {"roadster", VehicleLooks::BodyKind::Roadster},
    {"coupe", VehicleLooks::BodyKind::Coupe},         {"muscle", VehicleLooks::BodyKind::Muscle},
    {"supercar", VehicleLooks::BodyKind::Supercar},   {"sedan", VehicleLooks::BodyKind::Sedan},
    {"taxi", VehicleLooks::BodyKind::Taxi},           {"police", VehicleLooks::BodyKind::Police},
    {"van", VehicleLooks::BodyKind::Van},             {"pickup", VehicleLooks::BodyKind::Pickup},
    {"suv", VehicleLooks::BodyKind::Suv},             {"truck", VehicleLooks::BodyKind::Truck},
};

engine::Color Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

}  // namespace

VehicleLooks::BodyKind VehicleLooks::ParseBodyKind(std::string_view name) {
    // Templates spell kinds as names ("Supercar", "SUV"); case does not matter.
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        // The casts are needed because tolower is undefined for negative values, which a plain
        // char above 127 can be.
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
        return true;
    };
    for (const Kind& k : KINDS)
        if (same(k.name, name)) return k.kind;
    throw std::runtime_error("VehicleModel.bodyKind: unknown body kind \"" + std::string(name) + "\"");
}

VehicleLooks VehicleLooks::ForBodyKind(BodyKind kind, const engine::Color& color) {
    VehicleLooks m;
    m.bodyKind = kind;
    m.color = color;
    // length, width, height, cabin start, end, height, inset, wheel radius, width, axle z (front, rear)
    struct P { float l, w, h, cs, ce, ch, ci, wr, ww, fz, rz; };
    // Starts at zero, so a kind without a case below would come out with no size at all.
    P p{};
    switch (kind) {
        case BodyKind::Hatchback: p = {3.9f, 1.7f, 1.5f, -1.7f, 0.45f, 0.62f, 0.16f, 0.31f, 0.2f, 1.25f, -1.2f}; break;
        case BodyKind::Roadster:  p = {3.8f, 1.7f, 1.15f, -0.9f, 0.1f, 0.3f, 0.25f, 0.31f, 0.22f, 1.25f, -1.15f}; break;
        case BodyKind::Coupe:     p = {4.4f, 1.85f, 1.3f, -1.2f, 0.5f, 0.5f, 0.22f, 0.34f, 0.26f, 1.4f, -1.35f}; break;
        case BodyKind::Muscle:    p = {4.8f, 1.9f, 1.35f, -1.3f, 0.3f, 0.5f, 0.22f, 0.36f, 0.3f, 1.55f, -1.45f}; break;
        case BodyKind::Supercar:  p = {4.5f, 2.0f, 1.15f, -0.9f, 0.6f, 0.42f, 0.3f, 0.35f, 0.3f, 1.45f, -1.4f}; break;
        case BodyKind::Sedan:     p = {4.7f, 1.8f, 1.45f, -1.3f, 0.7f, 0.58f, 0.16f, 0.33f, 0.22f, 1.5f, -1.45f}; break;
        case BodyKind::Taxi:      p = {4.7f, 1.8f, 1.5f, -1.3f, 0.7f, 0.6f, 0.16f, 0.33f, 0.22f, 1.5f, -1.45f}; break;
        case BodyKind::Police:    p = {4.9f, 1.9f, 1.5f, -1.3f, 0.7f, 0.58f, 0.16f, 0.35f, 0.24f, 1.55f, -1.5f}; break;
        case BodyKind::Van:       p = {5.0f, 2.0f, 2.3f, -2.4f, 1.3f, 1.2f, 0.05f, 0.36f, 0.24f, 1.65f, -1.6f}; break;
        case BodyKind::Pickup:    p = {5.3f, 2.0f, 1.85f, -0.4f, 1.0f, 0.75f, 0.1f, 0.42f, 0.3f, 1.7f, -1.6f}; break;
        case BodyKind::Suv:       p = {4.9f, 2.0f, 1.95f, -2.0f, 0.9f, 0.8f, 0.1f, 0.43f, 0.3f, 1.6f, -1.55f}; break;
        // Cabin positions are measured from the body's centre with the front positive. From 0.9 to
        // 2.4 the truck's cab lies wholly in the front half, leaving the rear for the load.
        case BodyKind::Truck:     p = {6.0f, 2.3f, 2.6f, 0.9f, 2.4f, 1.2f, 0.1f, 0.5f, 0.36f, 2.0f, -1.9f}; break;
    }
    m.lengthM = p.l;
    m.widthM = p.w;
    m.heightM = p.h;
    m.cabinStartZ = p.cs;
    m.cabinEndZ = p.ce;
    m.cabinHeightM = p.ch;
    m.cabinInsetM = p.ci;
    m.wheelRadiusM = p.wr;
    m.wheelWidthM = p.ww;
    // Puts the tyre's outer face 2 cm outside the body so the two don't coincide. For the
    // hatchback: 0.85 - 0.1 + 0.02 = 0.77.
    const float x = p.w / 2 - p.ww / 2 + 0.02f;
    m.wheels = {{-x, p.fz}, {x, p.fz}, {-x, p.rz}, {x, p.rz}};
    // Only a default: ForVehicleId replaces it from its table, and FromJson can too.
    m.armored = kind == BodyKind::Truck;
    return m;
}

namespace {
struct Entry {
    std::string_view id;
    VehicleLooks::BodyKind kind;
    engine::Color color;
    bool armored;
};
// Declared ahead because the two functions below use the table before its definition. The unnamed
// namespace blocks of one source file are the same namespace, so both declarations match.
const std::vector<Entry>& Entries();
}  // namespace

VehicleLooks VehicleLooks::ForVehicleId(std::string_view id) {
    for (const Entry& e : Entries()) {
        if (e.id == id) {
            VehicleLooks m = ForBodyKind(e.kind, e.color);
            // Replaces the kind's default, so two vehicles of one kind can differ:
            // Vehicle_PickupTruck is plated, Enemy_Pickup is not.
            m.armored = e.armored;
            return m;
        }
    }
    return ForBodyKind(BodyKind::Hatchback, Rgb(0.5f, 0.5f, 0.5f));
}

// The views point at string literals, so they outlive the returned vector. Their order is that of
// the table.
std::vector<std::string_view> VehicleLooks::KnownVehicleIds() {
    std::vector<std::string_view> ids;
    for (const Entry& e : Entries()) ids.push_back(e.id);
    return ids;
}

namespace {
using BK = VehicleLooks::BodyKind;
const std::vector<Entry>& Entries() {
    // Created on the first call and kept, which makes it ready however early it is asked for.
    // Lookup stops at the first match, so a repeated id would hide the later entry.
    static const std::vector<Entry> ENTRIES = {
        {"Vehicle_FamilyCar", BK::Hatchback, Rgb(0.2f, 0.45f, 0.85f), false},
        {"Vehicle_HotHatch", BK::Hatchback, Rgb(0.95f, 0.85f, 0.1f), false},
        {"Vehicle_Roadster", BK::Roadster, Rgb(0.9f, 0.12f, 0.12f), false},
        {"Vehicle_MuscleCar", BK::Muscle, Rgb(0.95f, 0.5f, 0.05f), false},
        {"Vehicle_SportsCoupe", BK::Coupe, Rgb(0.1f, 0.75f, 0.4f), false},
        {"Vehicle_PickupTruck", BK::Pickup, Rgb(0.45f, 0.5f, 0.3f), true},
        {"Vehicle_ArmoredSUV", BK::Suv, Rgb(0.25f, 0.27f, 0.3f), true},
        {"Vehicle_Supercar", BK::Supercar, Rgb(0.75f, 0.1f, 0.9f), false},
        {"Enemy_Hatchback", BK::Hatchback, Rgb(0.6f, 0.6f, 0.62f), false},
        {"Enemy_Taxi", BK::Taxi, Rgb(1.0f, 0.78f, 0.05f), false},
        {"Enemy_Sedan", BK::Sedan, Rgb(0.15f, 0.2f, 0.35f), false},
        {"Enemy_PoliceCruiser", BK::Police, Rgb(0.95f, 0.95f, 0.97f), false},
        {"Enemy_DeliveryVan", BK::Van, Rgb(0.85f, 0.85f, 0.8f), false},
        {"Enemy_MuscleCar", BK::Muscle, Rgb(0.1f, 0.1f, 0.1f), false},
        {"Enemy_Pickup", BK::Pickup, Rgb(0.55f, 0.15f, 0.1f), false},
        {"Enemy_SportsCoupe", BK::Coupe, Rgb(0.9f, 0.9f, 0.95f), false},
        {"Enemy_ArmoredTruck", BK::Truck, Rgb(0.3f, 0.35f, 0.25f), true},
        {"Enemy_Supercar", BK::Supercar, Rgb(0.95f, 0.3f, 0.1f), false},
    };
    return ENTRIES;
}
}  // namespace

namespace {

// A JSON number as a float; one beyond the float range (1e300) is an error, not infinity.
float FiniteFloat(const nlohmann::json& value, const std::string& where) {
    const double number = value.get<double>();
    // Tested while still a double, because converting a value beyond the float range is undefined
    // behaviour.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        throw std::runtime_error(where + ": number out of range");
    return static_cast<float>(number);
}

// Only a missing key yields the fallback. A key that is present with another type, null included,
// throws.
float Number(const nlohmann::json& j, const char* key, float fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(where + "." + key + ": expected a number");
    return FiniteFloat(*it, where + "." + key);
}

engine::Color ColorField(const nlohmann::json& j, const char* key, engine::Color fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() < 3 || it->size() > 4)
        throw std::runtime_error(where + "." + key + ": expected [r, g, b] in [0, 1]");
    // Alpha is preset to 1: three entries leave it there and a fourth replaces it.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) throw std::runtime_error(where + "." + key + ": expected numbers");
        c[i] = FiniteFloat((*it)[i], where + "." + key);
    }
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

// The looks to start from come in by value, and a missing key keeps what they hold. If anything
// throws, the caller's own copy is unchanged.
VehicleLooks VehicleLooks::FromJson(const nlohmann::json& j, VehicleLooks m) {
    const std::string where = "VehicleModel";
    if (!j.is_object()) throw std::runtime_error(where + ": expected an object");
    if (auto it = j.find("bodyKind"); it != j.end()) {
        if (!it->is_string()) throw std::runtime_error(where + ".bodyKind: expected a text");
        // A new kind brings its own proportions; explicit fields below still override them.
        const VehicleLooks kindDefaults = ForBodyKind(ParseBodyKind(it->get<std::string>()), m.color);
        const bool armored = m.armored;
        // Only paint and plating outlive a change of kind. Accent and cabin colours return to
        // those of a fresh VehicleLooks unless the keys below set them, whereas a plated SUV
        // turned into a coupe stays plated.
        m = kindDefaults;
        m.armored = armored || kindDefaults.armored;
    }
    // Ignored when "armored" is given. A class other than HEAVY leaves the plating as it is rather
    // than removing it.
    if (auto it = j.find("weightClass"); it != j.end() && j.find("armored") == j.end()) {
        if (!it->is_string()) throw std::runtime_error(where + ".weightClass: expected a text");
        // The heavy class wears plates unless the block says otherwise.
        if (*it == "HEAVY") m.armored = true;
    }
    // "bodyColor" beats "color", which beats the present paint. The inner call runs regardless, so
    // a malformed "color" is an error even when "bodyColor" is given.
    m.color = ColorField(j, "bodyColor", ColorField(j, "color", m.color, where), where);
    m.accentColor = ColorField(j, "accentColor", m.accentColor, where);
    m.cabinColor = ColorField(j, "cabinColor", m.cabinColor, where);
    // The cabin as a length and an offset of its middle from the body's centre.
    if (j.contains("cabinLengthM") || j.contains("cabinOffsetZM")) {
        // Whichever of the two is absent is taken from the present span. A coupe's cabin, -1.2 to
        // 0.5, has its middle at -0.35, so a length of 2 alone moves it to -1.35 and 0.65.
        const float length = Number(j, "cabinLengthM", m.cabinEndZ - m.cabinStartZ, where);
        const float middle = Number(j, "cabinOffsetZM", (m.cabinEndZ + m.cabinStartZ) / 2, where);
        if (length <= 0) throw std::runtime_error(where + ".cabinLengthM: must be positive");
        m.cabinStartZ = middle - length / 2;
        m.cabinEndZ = middle + length / 2;
    }
    m.cabinHeightM = Number(j, "cabinHeightM", m.cabinHeightM, where);
    m.lengthM = Number(j, "lengthM", m.lengthM, where);
    m.widthM = Number(j, "widthM", m.widthM, where);
    m.heightM = Number(j, "heightM", m.heightM, where);
    m.wheelRadiusM = Number(j, "wheelRadiusM", m.wheelRadiusM, where);
    m.wheelWidthM = Number(j, "wheelWidthM", m.wheelWidthM, where);
    // Read after the flat keys, so the nested values win where both are given, and the flat ones
    // serve as their fallbacks.
    if (auto it = j.find("cabin"); it != j.end()) {
        if (!it->is_object()) throw std::runtime_error(where + ".cabin: expected an object");
        m.cabinStartZ = Number(*it, "startZ", m.cabinStartZ, where + ".cabin");
        m.cabinEndZ = Number(*it, "endZ", m.cabinEndZ, where + ".cabin");
        m.cabinHeightM = Number(*it, "heightM", m.cabinHeightM, where + ".cabin");
        m.cabinInsetM = Number(*it, "insetM", m.cabinInsetM, where + ".cabin");
    }
    // A list replaces all the wheels, and an empty one leaves none. Without it the wheels stay
    // where they were, even if widthM or wheelWidthM has changed.
    if (auto it = j.find("wheels"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error(where + ".wheels: expected a list of [x, z]");
        m.wheels.clear();
        for (const auto& w : *it) {
            // The size test comes first so that w[0] and w[1] are only read when both exist.
            if (!w.is_array() || w.size() != 2 || !w[0].is_number() || !w[1].is_number())
                throw std::runtime_error(where + ".wheels: expected a list of [x, z]");
            m.wheels.push_back({FiniteFloat(w[0], where + ".wheels"), FiniteFloat(w[1], where + ".wheels")});
        }
    }
    // Comes after the kind and the weight class, so an explicit false removes plating that either
    // of them brought.
    if (auto it = j.find("armored"); it != j.end()) {
        if (!it->is_boolean()) throw std::runtime_error(where + ".armored: expected true or false");
        m.armored = it->get<bool>();
    }
    // Checked once all overrides are in, so a bad size is caught whether it came from the JSON or
    // from the looks passed in.
    if (m.lengthM <= 0 || m.widthM <= 0 || m.heightM <= 0 || m.wheelRadiusM <= 0)
        throw std::runtime_error(where + ": sizes must be positive");
    return m;
}

// Searches depth first and returns the first hit, or null when there is none. The pointer refers
// into j, so it is good only while j lives and is not changed.
const nlohmann::json* VehicleLooks::FindBlock(const nlohmann::json& j) {
    if (j.is_object()) {
        // A direct "VehicleModel" key is tried before any nested value. If it holds something
        // other than an object, it is passed over and the search goes on.
        if (auto it = j.find("VehicleModel"); it != j.end() && it->is_object()) return &*it;
        if (auto t = j.find("type"); t != j.end() && t->is_string() && *t == "VehicleModel") {
            // A typed part may keep its values under "fields" or beside "type"; in the second case
            // the part itself is the block.
            if (auto f = j.find("fields"); f != j.end() && f->is_object()) return &*f;
            return &j;
        }
        for (const auto& [key, value] : j.items())
            if (const nlohmann::json* found = FindBlock(value)) return found;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (const nlohmann::json* found = FindBlock(value)) return found;
    }
    return nullptr;
}
