#pragma once
// What the root singleton needs of a scene's wallet object: the component on the object named
// "PlayerInfo" owns that scene's PlayerInfo (loaded from the save store when it wakes) and
// hands it out here. GameManager finds it again by that name after every scene change
// (ReAttachPlayerInfo); the component that draws the wallet header implements this beside
// being a scene component.

class PlayerInfo;

class PlayerInfoOwner {
public:
    static constexpr const char* PLAYER_INFO_OBJECT_NAME = "PlayerInfo";

    virtual ~PlayerInfoOwner() = default;
    virtual PlayerInfo& Wallet() = 0;
};
