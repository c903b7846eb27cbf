#pragma once
// A goal's gold, collected from the quest list: the goal is marked paid and the gold goes into
// the wallet as one commit to the save store, so a game killed at any moment has either paid
// and marked the goal or done neither — the gold is never lost and a goal never pays twice.
// The quest dialog calls it when the player taps a goal's claim button. Stateless: the record
// and the wallet belong to the caller.

#include "progression/StageProgressType.h"

class PlayerInfo;
class StageProgress;

class QuestReward {
public:
    // Pays the goal's gold once; false (nothing changed) when the goal is not reached yet or
    // its gold was received before.
    static bool Collect(StageProgress& record, StageProgressType goal, PlayerInfo& wallet);
};
