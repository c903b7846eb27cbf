#pragma once
// TrackScenery: the meshes of a stage's ground and roadside, built once per field and then
// drawn every frame. The road runs along +z from behind the start to past the finish, the
// player's lane at x 14 and the opponent's at x 21.2 with a yellow centre line at x 17.4
// and white edge lines; verges, buildings, barriers, lamps and burnt-out wrecks line it by
// field ("Field_Suburb", "Field_Downtown", "Field_Highway", "Field_Harbor"); the finish
// line is a chequered band with two posts and the police tape between them. Scenery is
// merged into chunks along z so the view culls and sorts a few dozen pieces, not thousands.

#include "engine/render3d/Mesh.h"

#include <string>
#include <string_view>
#include <vector>

class TrackScenery {
public:
    static constexpr float PLAYER_LANE_X = 14.0f;     // m
    static constexpr float ENEMY_LANE_X = 21.2f;      // m
    static constexpr float CENTER_LINE_X = 17.4f;     // m
    static constexpr float ROAD_HALF_WIDTH = 7.0f;    // m either side of the centre line
    static constexpr float CHUNK_LENGTH = 50.0f;      // m of track per scenery chunk

    struct Piece {
        engine::Mesh mesh;        // in local space round center
        engine::Vector3 center;   // m, world
    };

    // fieldId: the stage's FieldID (an unknown field gets the suburb); trackEndZ: how far the
    // road runs; finishZ: where the finish line lies (< 0 for none).
    static TrackScenery Build(std::string_view fieldId, float trackEndZ, float finishZ, unsigned seed = 1);

    std::vector<Piece> ground;   // road, markings and verges, drawn in order first
    std::vector<Piece> scenery;  // buildings and props, sorted with the cars
    Piece finishPosts;           // the finish line's posts and banner
    Piece policeTape;            // hidden once the player breaks it
    float finishZ = -1.0f;
};
