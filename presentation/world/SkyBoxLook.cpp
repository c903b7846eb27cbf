/*
 * Maps a sky type to the full set of sky, light and fog values. The look starts out
 * default-constructed and a case overwrites only what it needs, so whatever it leaves alone, such
 * as the disc under RAIN, keeps its default. The ambient colour is fetched first, which also
 * rejects a bad type before anything else is filled in.
 */
#include "presentation/world/SkyBoxLook.h"

#include <stdexcept>

engine::Color SkyBoxLook::AmbientColor(SkyBoxType type) {
    switch (type) {
        case SkyBoxType::SUNSET: return {0.4431373f, 0.1843137f, 0.1372549f, 1.0f};
        case SkyBoxType::NIGHT: return {0.2008722f, 0.3846506f, 0.5754717f, 1.0f};
        case SkyBoxType::RAIN: return {0.08235294f, 0.1490196f, 0.2196078f, 1.0f};
    }
    throw std::invalid_argument("Invalid SkyboxType");
}

SkyBoxLook SkyBoxLook::For(SkyBoxType type) {
    SkyBoxLook look;
    look.lighting.ambient = AmbientColor(type);  // throws for a value outside the enumeration
    engine::SkyStyle& s = look.sky;
    engine::WorldLighting& l = look.lighting;
    // Needs no default case, since AmbientColor has already thrown for anything but these three.
    switch (type) {
        case SkyBoxType::SUNSET:
            s.zenith = {0.22f, 0.1f, 0.32f};
            s.horizon = {1.0f, 0.55f, 0.25f};
            s.ground = {0.3f, 0.15f, 0.1f};
            s.hasDisc = true;
            // Not of unit length. It points about 3.8 degrees above the horizon, and with a radius
            // of 2.6 degrees the disc's lower edge just clears it.
            s.discDirection = {0.35f, 0.07f, 1.0f};
            s.discRadiusDeg = 2.6f;
            s.discColor = {1.0f, 0.9f, 0.55f};
            s.glowColor = {1.0f, 0.6f, 0.2f, 0.45f};
            s.cloudBands = 2;
            s.cloudColor = {0.95f, 0.45f, 0.4f, 0.35f};
            l.lightColor = {0.95f, 0.62f, 0.38f};
            l.lightDirection = {-0.35f, -0.35f, -1.0f};  // low sun ahead, lighting the faces turned to it
            l.fogColor = {0.85f, 0.45f, 0.3f};
            // The fog band narrows from sky to sky: 500 m deep here, 410 m at NIGHT and 340 m
            // under RAIN.
            l.fogStartM = 150.0f;
            l.fogEndM = 650.0f;
            break;
        case SkyBoxType::NIGHT:
            s.zenith = {0.01f, 0.02f, 0.07f};
            s.horizon = {0.08f, 0.14f, 0.3f};
            s.ground = {0.03f, 0.04f, 0.08f};
            s.hasDisc = true;
            s.discDirection = {-0.45f, 0.32f, 1.0f};
            s.discRadiusDeg = 1.8f;
            s.discColor = {0.92f, 0.94f, 1.0f};
            s.glowColor = {0.6f, 0.7f, 1.0f, 0.25f};
            s.starCount = 160;
            l.lightColor = {0.35f, 0.42f, 0.6f};
            // Opposite in sign to discDirection on all three axes, so the light appears to come
            // from the moon, though at a steeper angle.
            l.lightDirection = {0.4f, -0.6f, -0.8f};
            l.fogColor = {0.06f, 0.09f, 0.2f};
            l.fogStartM = 90.0f;
            l.fogEndM = 500.0f;
            break;
        case SkyBoxType::RAIN:
            s.zenith = {0.2f, 0.23f, 0.28f};
            s.horizon = {0.42f, 0.47f, 0.52f};
            s.ground = {0.2f, 0.22f, 0.25f};
            s.cloudBands = 4;
            s.cloudColor = {0.3f, 0.33f, 0.38f, 0.5f};
            l.lightColor = {0.5f, 0.55f, 0.6f};
            l.lightDirection = {0.2f, -1.0f, 0.3f};
            l.fogColor = {0.38f, 0.42f, 0.47f};
            l.fogStartM = 60.0f;
            l.fogEndM = 400.0f;
            look.rain = true;
            break;
    }
    return look;
}
