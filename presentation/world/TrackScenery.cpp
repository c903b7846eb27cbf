/*
 * Generates the road, roadside and finish line as meshes from a field name, a track end and a
 * finish position. Build walks the track chunk by chunk and fills one ground mesh and one scenery
 * mesh, using shape helpers that append to the mesh they are handed. One random generator runs
 * through the whole build, so adding or removing a draw changes what is generated after it. Shapes
 * are laid out in world coordinates, and Recentred then moves a finished mesh into the local space
 * of its piece.
 */
#include "presentation/world/TrackScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using engine::Color;
using engine::Mesh;
using engine::Vector3;

namespace {

enum class Field { Suburb, Downtown, Highway, Harbor };

// The match is exact and case-sensitive, so "field_harbor" ends up as the suburb too.
Field ParseField(std::string_view id) {
    if (id == "Field_Downtown") return Field::Downtown;
    if (id == "Field_Highway") return Field::Highway;
    if (id == "Field_Harbor") return Field::Harbor;
    return Field::Suburb;
}

// A linear congruential generator whose state wraps modulo 2^32 through unsigned overflow. Passing
// it by reference matters: a copy would repeat the same draws.
struct Rng {
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in this kind of generator. The remaining 24
        // fit a float exactly, so the result starts at 0 and stays below 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

const Color ASPHALT{0.2f, 0.2f, 0.22f};
const Color WHITE_PAINT{0.92f, 0.92f, 0.9f};
const Color YELLOW_PAINT{0.98f, 0.8f, 0.1f};
const Color CONCRETE{0.6f, 0.6f, 0.58f};
const Color LAMP_GLOW{1.0f, 0.9f, 0.6f};

// The corner order makes the quad's front look up. Passing x0 and x1, or z0 and z1, the wrong way
// round would turn it face down.
void FlatStrip(Mesh& m, float x0, float x1, float z0, float z1, float y, const Color& c) {
    m.AddQuad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, c);
}

// A pitched-roof house, a tower with window rows, a container, a lamp, a wreck, a tree.
void House(Mesh& m, const Vector3& at, float w, float d, float h, const Color& wall, const Color& roof) {
    // The given point is the middle of the base while boxes are placed by their centre, hence the
    // lift by half the height.
    m.AddBox(at + Vector3{0, h / 2, 0}, {w, h, d}, wall);
    m.AddBox(at + Vector3{0, h + 0.9f, 0}, {w + 0.4f, 1.8f, d + 0.4f}, roof, w / 2, 0.0f);
    // The door stands 1 cm in front of the wall so the two surfaces don't flicker into each other.
    // It is on the -z side, which drivers heading along +z see first.
    m.AddQuad(at + Vector3{-0.5f, 0.0f, -d / 2 - 0.01f}, at + Vector3{-0.5f, 2.0f, -d / 2 - 0.01f},
              at + Vector3{0.5f, 2.0f, -d / 2 - 0.01f}, at + Vector3{0.5f, 0.0f, -d / 2 - 0.01f}, {0.3f, 0.2f, 0.12f});
}

void Tower(Mesh& m, const Vector3& at, float w, float d, float h, const Color& wall, bool facesLeft, Rng& rng) {
    m.AddBox(at + Vector3{0, h / 2, 0}, {w, h, d}, wall);
    // Lit windows on the face towards the road.
    const float faceX = at.x + (facesLeft ? -w / 2 - 0.02f : w / 2 + 0.02f);
    // Rows stop 2 m short of the top: a 20 m tower gets them at 3, 6.2, 9.4, 12.6 and 15.8.
    for (float y = 3.0f; y < h - 2.0f; y += 3.2f) {
        // For a depth of 22 this gives seven columns, from -9.5 to 8.5; the last window ends at
        // 10.1, still inside the wall's edge at 11.
        for (float z = -d / 2 + 1.5f; z < d / 2 - 1.0f; z += 3.0f) {
            // About 45 in 100 windows stay dark, and those skip the colour draw as well.
            if (rng.Next() < 0.45f) continue;
            const Color glow = rng.Next() < 0.5f ? Color{1.0f, 0.85f, 0.5f} : Color{0.6f, 0.8f, 1.0f};
            const float z0 = at.z + z, z1 = at.z + z + 1.6f;
            // The two branches list the corners in mirrored order so that the window faces away
            // from its wall on either side.
            if (facesLeft)
                m.AddQuad({faceX, y, z1}, {faceX, y + 1.6f, z1}, {faceX, y + 1.6f, z0}, {faceX, y, z0}, glow, true);
            else
                m.AddQuad({faceX, y, z0}, {faceX, y + 1.6f, z0}, {faceX, y + 1.6f, z1}, {faceX, y, z1}, glow, true);
        }
    }
}

// armDir is 1 or -1 and picks the way the arm reaches along x. Build passes the opposite of the
// roadside, which hangs the lamp over the road.
void Lamp(Mesh& m, const Vector3& at, float armDir) {
    m.AddBox(at + Vector3{0, 3.5f, 0}, {0.18f, 7.0f, 0.18f}, {0.3f, 0.3f, 0.32f});
    m.AddBox(at + Vector3{armDir * 1.0f, 7.0f, 0}, {2.0f, 0.14f, 0.14f}, {0.3f, 0.3f, 0.32f});
    // Must stay the last box added: the loop below marks the final 12 triangles, two for each of a
    // box's six faces, as emissive.
    m.AddBox(at + Vector3{armDir * 1.9f, 6.85f, 0}, {0.6f, 0.16f, 0.35f}, LAMP_GLOW);
    // The lamp head glows.
    for (size_t i = m.triangles.size() - 12; i < m.triangles.size(); ++i) m.triangles[i].emissive = true;
}

void Wreck(Mesh& m, const Vector3& at, Rng& rng) {
    // Rust and scorched paint, light enough to read as a car under the night's blue ambient:
    // a near-black wreck on the verge read as a dark box stuck to whatever lamp head it
    // lined up behind.
    const Color rust{0.42f + 0.12f * rng.Next(), 0.24f + 0.06f * rng.Next(), 0.14f};
    // Despite the name nothing is rotated. The value only shifts the roof sideways, by at most 0.6
    // * 0.3 = 0.18 m.
    const float yaw = rng.Range(-0.6f, 0.6f);
    // A burnt body and roof, slightly skewed by building the roof off-centre, on four tyres.
    m.AddBox(at + Vector3{0, 0.6f, 0}, {1.8f, 0.7f, 4.2f}, rust, 0.05f, 0.2f);
    m.AddBox(at + Vector3{yaw * 0.3f, 1.2f, -0.3f}, {1.4f, 0.5f, 1.8f}, {0.3f, 0.3f, 0.32f}, 0.15f, 0.3f);
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.35f, 1.35f}) m.AddBox(at + Vector3{x, 0.25f, z}, {0.3f, 0.5f, 0.6f}, {0.09f, 0.09f, 0.1f});
}

void Tree(Mesh& m, const Vector3& at, float h, const Color& leaves) {
    // Trunk and crown overlap so no gap shows: at a height of 4 the trunk reaches 2.4 while the
    // crown starts at 1.8.
    m.AddBox(at + Vector3{0, h * 0.3f, 0}, {0.35f, h * 0.6f, 0.35f}, {0.35f, 0.22f, 0.12f});
    m.AddBox(at + Vector3{0, h * 0.75f, 0}, {2.6f, h * 0.6f, 2.6f}, leaves, 0.9f, 0.9f);
}

void Barrier(Mesh& m, float x, float z0, float z1) {
    m.AddBox({x, 0.45f, (z0 + z1) / 2}, {0.6f, 0.9f, z1 - z0}, CONCRETE, 0.18f, 0.0f);
}

Mesh Recentred(const Mesh& m, const Vector3& center) {
    Mesh out = m;
    for (Vector3& p : out.positions) p -= center;
    return out;
}

}  // namespace

TrackScenery TrackScenery::Build(std::string_view fieldId, float trackEndZ, float finishZ, unsigned seed) {
    const Field field = ParseField(fieldId);
    // The multiplication spreads neighbouring seeds far apart, and a seed of 0 still starts from a
    // nonzero state.
    Rng rng{seed * 2654435761u + 7u};
    TrackScenery t;
    t.finishZ = finishZ;
    const float roadL = CENTER_LINE_X - ROAD_HALF_WIDTH, roadR = CENTER_LINE_X + ROAD_HALF_WIDTH;
    Color verge{0.25f, 0.35f, 0.18f};
    if (field == Field::Downtown) verge = {0.45f, 0.45f, 0.45f};
    if (field == Field::Highway) verge = {0.42f, 0.38f, 0.28f};
    if (field == Field::Harbor) verge = {0.4f, 0.4f, 0.38f};
    const float startZ = -60.0f;

    // The last chunk is cut short at trackEndZ: with an end of 1200 it starts at 1190 and is 10 m
    // long. An end at or before startZ yields no chunks.
    for (float z0 = startZ; z0 < trackEndZ; z0 += CHUNK_LENGTH) {
        const float z1 = std::min(trackEndZ, z0 + CHUNK_LENGTH);
        const Vector3 center{CENTER_LINE_X, 0.0f, (z0 + z1) / 2};
        Mesh g;
        // Verges first, the road over them, the paint last: the ground layer keeps this order.
        FlatStrip(g, roadL - 80.0f, roadL - 1.5f, z0, z1, 0.0f, verge);
        FlatStrip(g, roadR + 1.5f, roadR + 80.0f, z0, z1, 0.0f, field == Field::Harbor ? Color{0.1f, 0.2f, 0.3f} : verge);
        FlatStrip(g, roadL - 1.5f, roadL, z0, z1, 0.0f, CONCRETE);
        FlatStrip(g, roadR, roadR + 1.5f, z0, z1, 0.0f, CONCRETE);
        FlatStrip(g, roadL, roadR, z0, z1, 0.0f, ASPHALT);
        // Paint lies 1 cm above the asphalt and the finish squares 2 cm, so the layers differ in
        // height as well as in order.
        FlatStrip(g, roadL + 0.3f, roadL + 0.5f, z0, z1, 0.01f, WHITE_PAINT);
        FlatStrip(g, roadR - 0.5f, roadR - 0.3f, z0, z1, 0.01f, WHITE_PAINT);
        FlatStrip(g, CENTER_LINE_X - 0.25f, CENTER_LINE_X - 0.08f, z0, z1, 0.01f, YELLOW_PAINT);
        FlatStrip(g, CENTER_LINE_X + 0.08f, CENTER_LINE_X + 0.25f, z0, z1, 0.01f, YELLOW_PAINT);
        // Dashed guides down the middle of each lane, so speed reads at a glance.
        for (float z = z0; z < z1; z += 12.0f) {
            // Dashes are 4 m long and start afresh with the chunk. The one starting 48 m in is cut
            // to 2 m so it doesn't run into the next chunk.
            FlatStrip(g, PLAYER_LANE_X - 0.1f - 1.7f, PLAYER_LANE_X + 0.1f - 1.7f, z, std::min(z1, z + 4.0f), 0.01f, WHITE_PAINT.WithAlpha(0.5f));
            FlatStrip(g, ENEMY_LANE_X - 0.1f + 1.7f, ENEMY_LANE_X + 0.1f + 1.7f, z, std::min(z1, z + 4.0f), 0.01f, WHITE_PAINT.WithAlpha(0.5f));
        }
        // The range is half-open, so a finish on a border is painted once: at 390 it belongs to
        // the chunk starting there, not the one ending there.
        if (finishZ >= z0 && finishZ < z1) {
            // The chequered band across the road.
            const int squares = 14;
            // The road is 14 m wide, so squares are 1 m and the two rows form a 2 m band beginning
            // at finishZ.
            const float w = (roadR - roadL) / squares;
            for (int row = 0; row < 2; ++row)
                for (int i = 0; i < squares; ++i) {
                    const Color c = (i + row) % 2 ? Color{0.05f, 0.05f, 0.05f} : Color{0.95f, 0.95f, 0.95f};
                    FlatStrip(g, roadL + i * w, roadL + (i + 1) * w, finishZ + row * w, finishZ + (row + 1) * w, 0.02f, c);
                }
        }
        t.ground.push_back({Recentred(g, center), center});

        Mesh s;
        for (float z = z0; z < z1; z += 1.0f) {
            // Keeps one step in 25, counted from the start of the track rather than of the chunk.
            // Plots therefore stay 25 m apart across borders: -60, -35, -10 and so on.
            const bool slot = std::fmod(z - startZ, 25.0f) < 1.0f;
            if (!slot) continue;
            for (float side : {-1.0f, 1.0f}) {
                // The outer rim of the concrete shoulder, x 8.9 on the left and 25.9 on the right.
                // Buildings are placed another 8 to 14 m out.
                const float edge = side < 0 ? roadL - 1.5f : roadR + 1.5f;
                const float x = edge + side * rng.Range(8.0f, 14.0f);
                switch (field) {
                    case Field::Suburb:
                        if (rng.Next() < 0.7f) {
                            const Color wall{rng.Range(0.6f, 0.9f), rng.Range(0.55f, 0.8f), rng.Range(0.45f, 0.7f)};
                            House(s, {x, 0, z + rng.Range(0, 8)}, rng.Range(7, 10), rng.Range(7, 10), rng.Range(3, 5), wall,
                                  {rng.Range(0.4f, 0.6f), 0.2f, 0.15f});
                        }
                        Tree(s, {edge + side * 3.0f, 0, z + 12.0f}, rng.Range(4, 6), {0.2f, rng.Range(0.35f, 0.5f), 0.15f});
                        break;
                    case Field::Downtown:
                        // The tower is 22 m deep in a 25 m plot, leaving a 3 m gap to the next. On
                        // the right side it faces left, towards the road.
                        Tower(s, {x + side * 4.0f, 0, z + 12.0f}, 14.0f, 22.0f, rng.Range(18, 45),
                              {rng.Range(0.3f, 0.5f), rng.Range(0.3f, 0.45f), rng.Range(0.35f, 0.55f)}, side > 0, rng);
                        break;
                    case Field::Highway:
                        // As long as the plot spacing, so successive barriers join into an
                        // unbroken wall on the shoulder.
                        Barrier(s, side < 0 ? roadL - 0.8f : roadR + 0.8f, z, z + 25.0f);
                        if (rng.Next() < 0.3f) {
                            // A billboard on two legs.
                            const Vector3 at{x, 0, z + 10.0f};
                            s.AddBox(at + Vector3{-2.5f, 3.0f, 0}, {0.3f, 6.0f, 0.3f}, {0.3f, 0.3f, 0.3f});
                            s.AddBox(at + Vector3{2.5f, 3.0f, 0}, {0.3f, 6.0f, 0.3f}, {0.3f, 0.3f, 0.3f});
                            s.AddBox(at + Vector3{0, 7.5f, 0}, {8.0f, 3.5f, 0.3f}, {rng.Range(0.5f, 1.0f), rng.Range(0.2f, 0.6f), 0.2f});
                        }
                        break;
                    case Field::Harbor:
                        // The left side gets a container without using a draw; the right side gets
                        // one in about three plots out of ten.
                        if (side < 0 || rng.Next() < 0.3f) {
                            const Color box{rng.Range(0.3f, 0.8f), rng.Range(0.2f, 0.5f), rng.Range(0.1f, 0.5f)};
                            s.AddBox({x, 1.3f, z + 6.0f}, {2.5f, 2.6f, 12.0f}, box);
                            // The second container rests on the first: 1.3 + 2.6 = 3.9. It reuses
                            // the colour with red and green swapped.
                            if (rng.Next() < 0.5f) s.AddBox({x, 3.9f, z + 7.0f}, {2.5f, 2.6f, 12.0f}, {box.g, box.r, box.b});
                        }
                        if (side > 0 && rng.Next() < 0.25f) {
                            // A crane over the quay.
                            const Vector3 at{x + 6.0f, 0, z + 10.0f};
                            s.AddBox(at + Vector3{0, 12.0f, 0}, {1.2f, 24.0f, 1.2f}, {0.85f, 0.55f, 0.1f});
                            // The beam runs from 14 m before the mast to 2 m behind it. Its tip is
                            // thus at x - 8, which does not pass the shoulder's rim.
                            s.AddBox(at + Vector3{-6.0f, 23.0f, 0}, {16.0f, 1.0f, 1.0f}, {0.85f, 0.55f, 0.1f});
                        }
                        break;
                }
                // Left out on the highway, where the barrier already occupies this strip of the
                // shoulder.
                if (field != Field::Highway) Lamp(s, {side < 0 ? roadL - 1.0f : roadR + 1.0f, 0, z}, -side);
                if (rng.Next() < 0.18f) Wreck(s, {edge + side * rng.Range(1.5f, 4.0f), 0, z + rng.Range(4, 20)}, rng);
            }
        }
        // A chunk without props adds no piece, so scenery can be shorter than ground and the two
        // must not be paired by index.
        if (!s.triangles.empty()) t.scenery.push_back({Recentred(s, center), center});
    }

    if (finishZ >= 0) {
        const Vector3 center{CENTER_LINE_X, 0.0f, finishZ};
        Mesh posts;
        for (float x : {roadL - 0.6f, roadR + 0.6f}) posts.AddBox({x, 2.5f, finishZ}, {0.4f, 5.0f, 0.4f}, {0.85f, 0.85f, 0.85f});
        // The extra 1.6 m brings the banner flush with the outer faces of the posts, and its lower
        // edge at 4.85 overlaps their tops at 5.
        posts.AddBox({CENTER_LINE_X, 5.3f, finishZ}, {roadR - roadL + 1.6f, 0.9f, 0.3f}, {0.8f, 0.1f, 0.1f});
        t.finishPosts = {Recentred(posts, center), center};
        Mesh tape;
        // The tape has no thickness, so with one-sided quads it would vanish when seen from
        // behind.
        tape.doubleSided = true;
        // Yellow and black police tape in short alternating stretches, at bumper height.
        const int parts = 16;
        // The tape spans the post centres: 15.2 m in 16 stretches of 0.95 m.
        const float w = (roadR - roadL + 1.2f) / parts;
        for (int i = 0; i < parts; ++i) {
            const float x0 = roadL - 0.6f + i * w, x1 = x0 + w;
            const Color c = i % 2 ? Color{0.08f, 0.08f, 0.08f} : Color{1.0f, 0.85f, 0.05f};
            for (float y : {0.9f, 1.5f})
                tape.AddQuad({x0, y, finishZ}, {x0, y + 0.22f, finishZ}, {x1, y + 0.22f, finishZ}, {x1, y, finishZ}, c, true);
        }
        t.policeTape = {Recentred(tape, center), center};
    }
    return t;
}
