#pragma once
// The base of every manager that must exist once (GameManager, AudioManager, AdManager,
// DBDataManager, AppReviewManager): a scene component with a one-time set-up. Init() does the
// manager's set-up; InitIfNeeded() runs it the first time it is asked for and never again
// for this object. SingletonComponent<T> calls it on first access.

#include "engine/scene/Component.h"

class ComponentWithInit : public engine::Component {
public:
    void InitIfNeeded() {
        if (_isInitialized) return;
        Init();
        _isInitialized = true;
    }
    bool IsInitialized() const { return _isInitialized; }

protected:
    virtual void Init() {}

private:
    bool _isInitialized = false;
};
