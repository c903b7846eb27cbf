// thumbnail-gen: renders the garage picture of every vehicle ("Images/Vehicles/<ID>") with the
// chase view's own renderer, from the "VehicleModel" block of the vehicle's template when
// the template has one and from the vehicle's built-in model otherwise. Headless; run by
// the build.
//   usage: thumbnail-gen <template folder> <resource folder>

#include "engine/platform/Display.h"
#include "engine/render3d/WorldRenderer.h"
#include "presentation/world/VehicleMeshBuilder.h"
#include "presentation/world/VehicleLooks.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {
// The headless canvas and the camera's viewport are both built from these two values, which keeps
// the picture's 16:9 shape undistorted.
constexpr int WIDTH = 512;   // px
constexpr int HEIGHT = 288;  // px

// Starts from the built-in looks, so a vehicle without a template file, or whose template has no
// block, still gets a model. A template that fails to parse adds to failures, yet the picture is
// drawn from the built-in looks all the same.
VehicleLooks ModelFor(const std::filesystem::path& templates, const std::string& id, int& failures) {
    VehicleLooks model = VehicleLooks::ForVehicleId(id);
    const std::filesystem::path file = templates / (id + ".json");
    std::ifstream in(file);
    if (!in) return model;
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        // The assignment happens after FromJson has returned, so an exception leaves the built-in
        // model whole.
        if (const nlohmann::json* block = VehicleLooks::FindBlock(j)) model = VehicleLooks::FromJson(*block, model);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "thumbnail-gen: %s: %s\n", file.string().c_str(), e.what());
        ++failures;
    }
    return model;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: thumbnail-gen <template folder> <resource folder>\n");
        return 2;
    }
    const std::filesystem::path templates = argv[1];
    const std::filesystem::path out = std::filesystem::path(argv[2]) / "Images" / "Vehicles";
    // A set, because an ID can be both built in and the stem of a template; each is rendered once.
    std::set<std::string> ids;
    for (std::string_view id : VehicleLooks::KnownVehicleIds()) ids.emplace(id);
    std::error_code ec;
    // The error_code form answers false for a missing folder instead of throwing; the known IDs
    // are then the whole list.
    if (std::filesystem::is_directory(templates, ec))
        for (const auto& entry : std::filesystem::directory_iterator(templates))
            if (entry.path().extension() == ".json") ids.insert(entry.path().stem().string());

    engine::DisplaySettings settings;
    settings.headless = true;
    settings.canvasWidth = WIDTH;
    settings.canvasHeight = HEIGHT;
    std::string error;
    auto display = engine::Display::Open(settings, &error);
    if (!display) {
        std::fprintf(stderr, "thumbnail-gen: %s\n", error.c_str());
        return 1;
    }
    engine::Renderer& renderer = display->GetRenderer();
    engine::WorldLighting light;
    light.ambient = {0.45f, 0.45f, 0.5f};
    light.lightColor = {0.75f, 0.72f, 0.65f};
    light.lightDirection = {-0.5f, -0.8f, -0.6f};
    light.fogStartM = 1000.0f;
    light.fogEndM = 2000.0f;
    engine::WorldRenderer world;
    int failures = 0;
    for (const std::string& id : ids) {
        const VehicleLooks model = ModelFor(templates, id, failures);
        const engine::Mesh mesh = VehicleMeshBuilder::Build(model);
        // A three-quarter front view, framed on the car's size.
        engine::Camera3D cam;
        cam.viewportSize = {static_cast<float>(WIDTH), static_cast<float>(HEIGHT)};
        cam.fieldOfViewDeg = 30.0f;
        // Length usually decides, but a tall vehicle counts by twice its height: 4.0 long and 1.5
        // high gives 4.0, while 2.5 high gives 5.0 and a camera distance of 9.0.
        const float reach = std::max(model.lengthM, model.heightM * 2.0f);
        const engine::Quaternion rot = engine::Quaternion::Euler(18.0f, -140.0f, 0.0f);
        cam.rotation = rot;
        // Backing away along the view direction from a point at 40% of the height keeps that point
        // in the middle of the picture, whatever the rotation.
        cam.position = engine::Vector3{0.0f, model.heightM * 0.4f, 0.0f} - rot.Forward() * (reach * 1.8f);
        // One canvas serves all vehicles, so the previous picture must be wiped first.
        renderer.Clear(engine::Color::Clear());
        world.Begin(cam, light);
        world.DrawMesh(mesh, {});
        world.End(renderer);
        const engine::PixelBuffer pixels = renderer.ReadPixels();
        // A failed save is counted and the loop goes on, so one bad file does not cost the
        // remaining pictures.
        if (!pixels.SavePng(out / (id + ".png"), &error)) {
            std::fprintf(stderr, "thumbnail-gen: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
