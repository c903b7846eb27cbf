/*
 * Registers five screen component types under the names that templates refer to them by, so each
 * string must stay in step with the templates.
 */
#include "screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "presentation/PlayerInfoHeader.h"
#include "screens/Credits/CreditDialogManager.h"
#include "screens/Option/OptionDialogManager.h"
#include "screens/RaceResult/RaceResultDialogManager.h"
#include "screens/Story/StoryDialogManager.h"

void RegisterScreenComponents() {
    // The name here is not the class name, unlike the four below.
    engine::ComponentRegistry::Register<PlayerInfoHeader>("PlayerInfo");
    engine::ComponentRegistry::Register<CreditDialogManager>("CreditDialogManager");
    engine::ComponentRegistry::Register<OptionDialogManager>("OptionDialogManager");
    engine::ComponentRegistry::Register<RaceResultDialogManager>("RaceResultDialogManager");
    engine::ComponentRegistry::Register<StoryDialogManager>("StoryDialogManager");
}
