#pragma once
// The wallet's scene object: the component on the object named "PlayerInfo" that every
// scene showing the wallet has (the menu's header; the race keeps one for its reward). It
// owns that scene's PlayerInfo, loaded from the save store when the object wakes (before
// any scene start-up code runs), and draws it into the header: the gasoline gauge with the
// count over 20 ("7 / 20"), the time to the next point as "mm:ss" while below 20, and the
// gold, which counts up or down to a new value over 0.7 s. Every frame it catches up the
// stamina that has come due, unless isAutoRefreshPlayerInfo is off for the scene.
//
// Header widgets are children found by fixed paths under "ImageBG"; a scene may leave any
// of them out (the race's wallet shows nothing).
// GameManager reaches the wallet through PlayerInfoOwner, finding this object again by its
// name after every scene change.
#include "core/LanguageChange.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "progression/PlayerInfo.h"
#include "progression/PlayerInfoOwner.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class PlayerInfoHeader : public engine::Component, public PlayerInfoOwner, public LanguageListener {
public:
    static constexpr const char* OBJECT_NAME = PlayerInfoOwner::PLAYER_INFO_OBJECT_NAME;

    // Tests give the wallet a clock of their own before the object wakes.
    void UseClock(PlayerInfo::Clock clock) { wallet = PlayerInfo(std::move(clock)); }

    PlayerInfo& Wallet() override { return wallet; }
    const PlayerInfo& Wallet() const { return wallet; }

    // The wallet of the scene's object named "PlayerInfo", or nullptr when the scene has none.
    static PlayerInfoHeader* Find(engine::World& world);
    void OnLanguageChanged() override;

    void Awake() override;
    void Update() override;
    // isAutoRefreshPlayerInfo (default true).
    void ReadFields(engine::FieldReader& fields) override;

private:
    void ShowWallet(bool isUseAnimation);
    void ShowRecoveryTime();

    PlayerInfo wallet;
    engine::Handle<engine::Slider> sliderStamina;
    engine::Handle<engine::Text> textStamina;
    engine::Handle<engine::Text> textStaminaRecoveryTime;
    engine::Handle<engine::Text> textGold;
};
