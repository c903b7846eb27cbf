#include "screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/Story/StoryDialogManager.h"

void RegisterScreenComponents() {
    engine::ComponentRegistry::Register<StoryDialogManager>("StoryDialogManager");
}
