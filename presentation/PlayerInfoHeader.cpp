/*
 * Draws the wallet into the header's widgets whenever the wallet reports a change. Awake looks up
 * the widgets, hooks ShowWallet and ShowRecoveryTime to the wallet and then initialises it; after
 * that Update asks it to recover stamina and the hooks do the drawing. The widgets are held by
 * handles that may be empty, and drawing passes over those.
 */
#include "presentation/PlayerInfoHeader.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/MarroEffect.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"

#include <string>

using namespace engine;

namespace {

// A missing path gives an empty handle instead of an error, so callers test Get() before use.
template <typename T>
Handle<T> Child(GameObject& owner, const char* path) {
    Transform* found = owner.GetTransform().Find(path);
    return Handle<T>(found ? found->GetGameObject().GetComponent<T>() : nullptr);
}

// The number a gold text shows, whatever separators the device's culture groups it with;
// 0 when it holds no digits.
int ShownNumber(const std::string& shown) {
    // Wider than int, so the check after each digit catches a number too large for int, which
    // gives 0, before the sum can overflow. A minus counts when it precedes the first digit:
    // "-1,200" gives -1200.
    long long value = 0;
    bool any = false, negative = false;
    for (char c : shown) {
        if (c == '-' && !any) negative = true;
        if (c < '0' || c > '9') continue;
        any = true;
        value = value * 10 + (c - '0');
        if (value > 2147483647LL) return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

PlayerInfoHeader* PlayerInfoHeader::Find(World& world) {
    GameObject* object = world.Find(OBJECT_NAME);
    return object ? object->GetComponent<PlayerInfoHeader>() : nullptr;
}

void PlayerInfoHeader::ReadFields(FieldReader& fields) {
    fields.Read("isAutoRefreshPlayerInfo", wallet.isAutoRefreshPlayerInfo);
}

void PlayerInfoHeader::Awake() {
    GameObject& self = GetGameObject();
    sliderStamina = Child<Slider>(self, "ImageBG/SliderStamina");
    textStamina = Child<Text>(self, "ImageBG/SliderStamina/TextStamina");
    textStaminaRecoveryTime = Child<Text>(self, "ImageBG/TextStaminaRecoveryTime");
    textGold = Child<Text>(self, "ImageBG/TextGold");
    OnLanguageChanged();
    // The hooks are set before Init, so a call made during it already reaches the widgets found
    // above. They capture this, which holds because the wallet is a member of this object.
    wallet.OnPlayerInfoToScreen = [this](bool isUseAnimation) { ShowWallet(isUseAnimation); };
    wallet.OnStaminaRecoveryTimeChanged = [this] { ShowRecoveryTime(); };
    wallet.Init();
}

void PlayerInfoHeader::OnLanguageChanged() {
    if (Text* caption = Child<Text>(GetGameObject(), "ImageBG/TextGasoline").Get())
        caption->text = TextManager::Get(TextManager::KEY::CAPTION_GASOLINE);
}

void PlayerInfoHeader::Update() {
    if (wallet.isAutoRefreshPlayerInfo) wallet.RecoveryStamina();
}

void PlayerInfoHeader::ShowWallet(bool isUseAnimation) {
    if (Slider* gauge = sliderStamina.Get()) {
        gauge->minValue = 0;
        gauge->maxValue = static_cast<float>(wallet.MaxStamina);
        gauge->SetValueWithoutNotify(static_cast<float>(wallet.Stamina));
    }
    if (Text* count = textStamina.Get())
        count->text = std::to_string(wallet.Stamina) + " / " + std::to_string(wallet.MaxStamina);
    if (Text* gold = textGold.Get()) {
        // The count starts from the number on the label, so no earlier amount is stored here.
        if (isUseAnimation)
            MarroEffect::CoutUpDownAnimationText(*gold, ShownNumber(gold->text), wallet.Gold,
                                                 MarroEffect::COUNT_UP_DOWN_SEC);
        else
            gold->text = MarroUtil::WithCommma(wallet.Gold);
    }
}

void PlayerInfoHeader::ShowRecoveryTime() {
    Text* time = textStaminaRecoveryTime.Get();
    if (!time) return;
    const bool shown = wallet.IsStaminaRecoveryTimeShown();
    // Switched on a change alone, so repeated reports leave the object's state untouched.
    if (time->GetGameObject().ActiveSelf() != shown) time->GetGameObject().SetActive(shown);
    if (shown) time->text = wallet.StaminaRecoveryTimeText();
}
