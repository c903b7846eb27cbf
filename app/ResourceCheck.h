#pragma once
// Loads every resource the game reads as data — the seven language files, the encrypted
// catalogues through the game's own readers, every template under "Prefabs/" and every scene
// file under "Scenes/" — and gathers every problem instead of stopping at the first, each
// naming its file and, where known, line, object and field. Templates and scenes are really
// built (components by registered type, fields through their readers) in a private world
// that has no window, so a check passes only when the game could build them.
//
// Works on the current resource root (engine::Resources); the caller registers nothing:
// the checker registers the game's component types itself. Main thread only.

#include <string>
#include <vector>

class ResourceCheck {
public:
    // Checks everything; Errors() then holds one line per problem.
    void RunAll();

    void CheckLanguageFiles();
    // Every catalogue, what its rows refer to, and the zombie layout of every stage at every
    // difficulty.
    void CheckCatalogues();
    // Every .json file under Prefabs/ (templates) and Scenes/ (scene files), built one by one;
    // the engine sample tool's folders (Prefabs/Sample, Scenes/Sample) are that tool's to build.
    void CheckTemplates();
    void CheckScenes();

    const std::vector<std::string>& Errors() const { return errors; }
    bool Passed() const { return errors.empty(); }
    // "all resources loaded: 7 language files, 4 catalogues, 20 templates, 3 scenes", or
    // the number of problems when there are any.
    std::string Summary() const;

    int LanguageFiles() const { return languageFiles; }
    int Catalogues() const { return catalogues; }
    int Templates() const { return templates; }
    int Scenes() const { return scenes; }

private:
    void CheckJsonFiles(const std::string& folder, bool sceneFiles);
    void CheckZombieLayouts();

    std::vector<std::string> errors;
    int languageFiles = 0;
    int catalogues = 0;
    int templates = 0;
    int scenes = 0;
};
