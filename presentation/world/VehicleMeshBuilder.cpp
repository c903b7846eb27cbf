/*
 * Assembles the car in one pass from boxes, cylinders and quads. The looks are first reduced to a
 * few shared heights and half sizes, and later parts are placed from those: bodyBottom carries the
 * lamps and bumpers, bodyTop the cabin, wing and pickup bed. Kind details and armour follow the
 * common shell, and the gun goes on last, whatever the kind.
 */
#include "presentation/world/VehicleMeshBuilder.h"

#include <algorithm>

using engine::Color;
using engine::Mesh;
using engine::Vector3;

namespace {
const Color TYRE{0.07f, 0.07f, 0.08f};
const Color RIM{0.55f, 0.56f, 0.6f};
const Color HEADLAMP{1.0f, 0.95f, 0.75f};
const Color TAILLAMP{0.9f, 0.08f, 0.06f};
const Color GUN{0.18f, 0.18f, 0.2f};
}  // namespace

Mesh VehicleMeshBuilder::Build(const VehicleLooks& m) {
    using Kind = VehicleLooks::BodyKind;
    Mesh mesh;
    const float halfL = m.lengthM / 2, halfW = m.widthM / 2;
    const float bodyBottom = m.wheelRadiusM * 0.55f;
    // The body takes what the cabin leaves of the height: 1.45 - 0.6 gives 0.85 m. The minimum
    // keeps it 0.3 m thick when the cabin uses nearly everything; the cabin, stacked on bodyTop,
    // can then rise above heightM.
    const float bodyTop = std::max(bodyBottom + 0.3f, m.heightM - m.cabinHeightM);
    const float bodyH = bodyTop - bodyBottom;
    const float bodyMidY = (bodyTop + bodyBottom) / 2;

    // The body: a tapered slab, lower and sleeker at the nose for the fast kinds.
    const bool sleek = m.bodyKind == Kind::Supercar || m.bodyKind == Kind::Roadster || m.bodyKind == Kind::Coupe;
    mesh.AddBox({0, bodyMidY, 0}, {m.widthM, bodyH, m.lengthM}, m.color, 0.06f, sleek ? 0.35f : 0.08f);

    // Glasshouse and roof.
    const float cabinLen = std::max(0.3f, m.cabinEndZ - m.cabinStartZ);
    const float cabinMidZ = (m.cabinEndZ + m.cabinStartZ) / 2;
    const float cabinW = m.widthM - 2 * m.cabinInsetM;
    // Vans and trucks get nearly upright cabin ends; other kinds lean each end in by 18% of the
    // cabin length. For the default 1.8 m cabin that is 0.324 m, and the roof panel, shortened by
    // it at both ends, is 1.152 m long.
    const float slope = (m.bodyKind == Kind::Van || m.bodyKind == Kind::Truck) ? 0.05f : cabinLen * 0.18f;
    mesh.AddBox({0, bodyTop + m.cabinHeightM * 0.45f, cabinMidZ}, {cabinW, m.cabinHeightM * 0.9f, cabinLen}, m.cabinColor,
                0.06f, slope);
    // The glass fills the lower 90% of the cabin height and this panel spans 88% to 98%, so they
    // overlap and leave no gap.
    mesh.AddBox({0, bodyTop + m.cabinHeightM * 0.93f, cabinMidZ}, {cabinW - 0.12f, m.cabinHeightM * 0.1f, cabinLen - 2 * slope},
                m.color);

    // Wheels.
    for (const auto& w : m.wheels) {
        mesh.AddCylinderX({w[0], m.wheelRadiusM, w[1]}, m.wheelRadiusM, m.wheelWidthM, 10, TYRE, RIM);
    }

    // Lamps on the nose and tail, bumpers under them.
    const float lampY = bodyBottom + bodyH * 0.7f;
    const float lampW = std::min(0.4f, m.widthM * 0.2f);
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * (halfW - 0.12f), x1 = side * (halfW - 0.12f - lampW);
        // Sorting the x values keeps the corner order, and so the facing, equal for left and right
        // lamps; the tail quads swap xa and xb to face backwards.
        const float xa = std::min(x0, x1), xb = std::max(x0, x1);
        mesh.AddQuad({xa, lampY - 0.08f, halfL + 0.01f}, {xb, lampY - 0.08f, halfL + 0.01f},
                     {xb, lampY + 0.08f, halfL + 0.01f}, {xa, lampY + 0.08f, halfL + 0.01f}, HEADLAMP, true);
        mesh.AddQuad({xb, lampY - 0.08f, -halfL - 0.01f}, {xa, lampY - 0.08f, -halfL - 0.01f},
                     {xa, lampY + 0.08f, -halfL - 0.01f}, {xb, lampY + 0.08f, -halfL - 0.01f}, TAILLAMP, true);
    }
    mesh.AddBox({0, bodyBottom + 0.08f, halfL}, {m.widthM + 0.04f, 0.18f, 0.16f}, m.accentColor);
    mesh.AddBox({0, bodyBottom + 0.08f, -halfL}, {m.widthM + 0.04f, 0.18f, 0.16f}, m.accentColor);

    // Kind details.
    switch (m.bodyKind) {
        case Kind::Taxi:
            mesh.AddBox({0, m.heightM + 0.1f, cabinMidZ}, {0.7f, 0.2f, 0.3f}, {1.0f, 0.95f, 0.6f});
            break;
        case Kind::Police:
            mesh.AddBox({-0.3f, m.heightM + 0.08f, cabinMidZ}, {0.55f, 0.14f, 0.25f}, {0.1f, 0.2f, 1.0f});
            mesh.triangles.back().emissive = true;
            mesh.AddBox({0.3f, m.heightM + 0.08f, cabinMidZ}, {0.55f, 0.14f, 0.25f}, {1.0f, 0.1f, 0.1f});
            break;
        case Kind::Pickup: {
            // The open bed behind the cab: dark floor and side walls.
            const float bedStart = -halfL + 0.15f, bedEnd = m.cabinStartZ - 0.1f;
            // With a 4 m body and the cabin starting at -1.3, the bed runs from -1.85 to -1.4. Its
            // length stays positive only while cabinStartZ is more than 0.25 m ahead of the tail.
            const float bedMid = (bedStart + bedEnd) / 2, bedLen = bedEnd - bedStart;
            mesh.AddQuad({-halfW + 0.1f, bodyTop + 0.01f, bedStart}, {-halfW + 0.1f, bodyTop + 0.01f, bedEnd},
                         {halfW - 0.1f, bodyTop + 0.01f, bedEnd}, {halfW - 0.1f, bodyTop + 0.01f, bedStart}, m.accentColor);
            mesh.AddBox({-halfW + 0.05f, bodyTop + 0.15f, bedMid}, {0.1f, 0.3f, bedLen}, m.color);
            mesh.AddBox({halfW - 0.05f, bodyTop + 0.15f, bedMid}, {0.1f, 0.3f, bedLen}, m.color);
            break;
        }
        case Kind::Supercar:
        case Kind::Muscle:
            // A rear wing: two struts and the blade.
            mesh.AddBox({0, bodyTop + 0.28f, -halfL + 0.25f}, {m.widthM * 0.9f, 0.06f, 0.35f}, m.accentColor);
            // The struts end 0.26 m above bodyTop, 0.01 m inside the blade, whose underside is at
            // 0.25 m.
            mesh.AddBox({-0.5f, bodyTop + 0.13f, -halfL + 0.25f}, {0.06f, 0.26f, 0.1f}, m.accentColor);
            mesh.AddBox({0.5f, bodyTop + 0.13f, -halfL + 0.25f}, {0.06f, 0.26f, 0.1f}, m.accentColor);
            if (m.bodyKind == Kind::Muscle)
                mesh.AddBox({0, bodyTop + 0.06f, halfL - 0.9f}, {0.5f, 0.12f, 0.8f}, m.accentColor);  // bonnet scoop
            break;
        default:
            break;
    }
    if (m.armored) {
        for (float side : {-1.0f, 1.0f})
            mesh.AddBox({side * (halfW + 0.03f), bodyMidY, 0}, {0.06f, bodyH * 0.7f, m.lengthM * 0.6f}, m.accentColor);
        mesh.AddBox({0, bodyMidY, halfL + 0.15f}, {m.widthM * 0.9f, bodyH * 0.9f, 0.12f}, m.accentColor);  // grille guard
    }

    // The roof gun: a mount and a barrel pointing down the road.
    const float roof = m.bodyKind == Kind::Pickup ? bodyTop + 0.05f : m.heightM;
    // A pickup carries the gun in its bed, midway between tail and cab; other kinds carry it 0.2 m
    // behind the roof's middle.
    const float gunZ = m.bodyKind == Kind::Pickup ? (-halfL + m.cabinStartZ) / 2 : cabinMidZ - 0.2f;
    mesh.AddBox({0, roof + 0.12f, gunZ}, {0.35f, 0.22f, 0.5f}, GUN);
    mesh.AddBox({0, roof + 0.16f, gunZ + 0.6f}, {0.1f, 0.1f, 0.8f}, GUN);
    return mesh;
}
