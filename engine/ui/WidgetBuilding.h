#pragma once
// Building a screen in code rather than from a template, for the overlays whose rows are known
// only at run time (the fader's development box) or that stand in for a platform's own screens
// (advertisements, the store's rating card). Positions are canvas units from the parent's
// top-left corner, as the templates' top-left anchoring gives them.

#include <string>

namespace engine {

class GameObject;
class Text;
class World;

// A child of `parent` whose top-left corner sits at (x, y) of the parent's, w by h in size.
GameObject& CreateWidget(World& world, std::string name, GameObject& parent, float x, float y, float w, float h);

// A bold one-line text filling `parent` (centred), which lets clicks through to it.
Text& CreateFillingLabel(World& world, GameObject& parent, std::string text, int fontSize, std::string name = "Text");

}  // namespace engine
