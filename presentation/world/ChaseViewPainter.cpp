#include "presentation/world/ChaseViewPainter.h"

#include "engine/scene/World.h"

void ChaseViewPainter::Update() { view.Update(GetWorld().GetClock().DeltaTime()); }

void ChaseViewPainter::Paint(engine::Renderer& renderer) { view.Draw(renderer); }
