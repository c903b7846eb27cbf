#pragma once
// Registers the application core's scene components by name for scene files and templates
// ("FadeManager"). Call once at start-up, after engine::RegisterEngineComponents().

void RegisterCoreComponents();
