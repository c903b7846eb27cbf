#include "screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "presentation/PlayerInfoHeader.h"
#include "screens/Story/StoryDialogManager.h"

void RegisterScreenComponents() {
    engine::ComponentRegistry::Register<PlayerInfoHeader>("PlayerInfo");
    engine::ComponentRegistry::Register<StoryDialogManager>("StoryDialogManager");
}
