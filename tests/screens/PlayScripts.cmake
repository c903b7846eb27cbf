# The menu's dialogs played from the built game.

# A save as a returning player leaves it: the game started once (and the opening story has
# begun), so the next start goes to the menu. Made by the game itself at build time.
set(returning_player_save_dir "${CMAKE_BINARY_DIR}/play-saves/returning-player")
add_custom_command(OUTPUT "${returning_player_save_dir}/prefs.sqlite"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${returning_player_save_dir}"
  COMMAND "${CMAKE_COMMAND}" -E env "DEADSHIFT_RESOURCES=${DEADSHIFT_RESOURCE_DIR}"
          "$<TARGET_FILE:deadshift>" --headless --seconds 0.1 --save-dir "${returning_player_save_dir}"
  DEPENDS deadshift deadshift_resources
  COMMENT "Making the save of a returning player for the play scripts")
add_custom_target(deadshift_returning_player_save ALL DEPENDS "${returning_player_save_dir}/prefs.sqlite")

deadshift_add_play_script(OpeningStory scripts/opening_story.play
  EXPECT_OUTPUT "ImagePage2/ImageTextBand/TextPage\tGasoline became worth more than gold"
  EXPECT_SAVE "IS_SETUP_GAME_CONFIG=True")

deadshift_add_play_script(OpeningStoryPages scripts/opening_story_pages.play
  EXPECT_OUTPUT "ImagePage3/ImageTextBand/TextPage\tYou have a tired old car")

deadshift_add_play_script(OptionsAndCredits scripts/options_and_credits.play
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "TextTitle\tCredits"
  EXPECT_SAVE "IS_USE_SOUND=False" "IS_USE_MUSIC=True")

deadshift_add_play_script(MenuByController scripts/menu_by_controller.play
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_SAVE "IS_USE_SOUND=False" "IS_USE_MUSIC=True")

deadshift_add_play_script(SettingsLanguageAndKeys scripts/settings_language_and_keys.play
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "TextControlsNote\t「射撃」とキーを入れ替えました"
  EXPECT_SAVE "LANGUAGE=0" "KEY_BINDING_SHIFT_UP=Space" "KEY_BINDING_FIRE=Q" "IS_COLOR_BLIND_ZONES=True"
              "IS_USE_SHIFT_CUE=True" "IS_USE_VIBRATION=False" "IS_REDUCED_MOTION=False" "IS_SHOW_GHOST=False")

# A race from the menu to the result and back with keys alone, shift-up moved to K, and the
# same with a controller alone. Both lose S_001 EASY (the shifts are timed by the clock,
# not the needle): half of NORMAL's 150 on the returning player's 100.
deadshift_add_play_script(RaceByKeys scripts/race_by_keys.play
  ARGS --ads fill=0
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_SAVE "KEY_BINDING_SHIFT_UP=K" "PREFS_KEY_PLAYER_GOLD=175")

deadshift_add_play_script(RaceByController scripts/race_by_controller.play
  ARGS --ads fill=0
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_SAVE "PREFS_KEY_PLAYER_GOLD=175")

# The meter in the colour-blind safe style, and the same picture as a deuteranope sees it.
deadshift_add_play_script(MeterColorBlind scripts/meter_color_blind.play
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_SAVE "IS_COLOR_BLIND_ZONES=True")
deadshift_add_play_script(MeterColorBlindDeuteranopia scripts/meter_color_blind.play
  ARGS --color-vision deuteranopia
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite")

# Reduced motion: dialogs open at once, and the frame after the first PERFECT shift shows the
# judgement at its final size.
deadshift_add_play_script(ReducedMotion scripts/reduced_motion.play
  ARGS --driver perfect --ads fill=0
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_SAVE "IS_REDUCED_MOTION=True")

deadshift_add_play_script(GarageAndQuests scripts/garage_and_quests.play
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "ImageDialog/Text\tNot enough gold."
  EXPECT_SAVE "PREFS_KEY_PLAYER_GOLD=50" "PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_FamilyCar_ENGINE=2"
              "PREFS_KEY_LAST_USE_VEHICLE_ID=Vehicle_HotHatch" "PREFS_KEY_VEHICLE_IS_PURCHASED_Vehicle_HotHatch=False")

# The race result dialog at the end of a race started with the built-in driver. The gold
# follows S_001's catalogue rewards: a win with all four goals (the Supercar with perfect shifts
# beats the goal time, tuned for the family car) pays EASY 100 × 4 and a loss half of NORMAL
# 150; the returning player starts with 100.
deadshift_add_play_script(RaceResultWon scripts/race_result_won.play
  ARGS --race S_001:EASY --vehicle Vehicle_Supercar --driver perfect --ads fill=0
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "ImageRaceResultWinArea/TextTotalReward\t400" "TextAddReward\t\\+ 800"
                "ImageDialog/Text\tThe video could not be loaded" "TextGold\t500"
  EXPECT_SAVE "PREFS_KEY_PLAYER_GOLD=500" "PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR_S_001_EASY=True")

# The video offer with advertisements filled: watched to its end it triples the reward (400 ×
# 3 on top of the returning player's 100), closed early it pays the plain reward.
deadshift_add_play_script(RaceResultRewardVideo scripts/race_result_reward_video.play
  ARGS --race S_001:EASY --vehicle Vehicle_Supercar --driver perfect
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "ImageRaceResultWinArea/TextTotalReward\t1,200" "TextGold\t1,300"
  EXPECT_SAVE "PREFS_KEY_PLAYER_GOLD=1300")

deadshift_add_play_script(RaceResultRewardVideoClosedEarly scripts/race_result_reward_video_closed_early.play
  ARGS --race S_001:EASY --vehicle Vehicle_Supercar --driver perfect
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "ImageRaceResultWinArea/TextTotalReward\t400" "TextGold\t500"
  EXPECT_SAVE "PREFS_KEY_PLAYER_GOLD=500")

# Retry from the result: the race's gold paid as Back pays it (400 on top of the returning
# player's 100), a new race's gasoline spent (2 of a full tank of 20), and the same race again.
deadshift_add_play_script(RaceResultRetry scripts/race_result_retry.play
  ARGS --race S_001:EASY --vehicle Vehicle_Supercar --driver perfect
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_SAVE "PREFS_KEY_PLAYER_GOLD=500" "PREFS_KEY_PLAYER_STAMINA=18")

# A slip longer than its column (the Supercar's five up-shifts) scrolls with the buttons under it.
deadshift_add_play_script(RaceResultTimeSlipScroll scripts/race_result_time_slip_scroll.play
  ARGS --race S_001:EASY --vehicle Vehicle_Supercar --driver perfect
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "TimeSlipRow_Shift5/TextNote\tPerfect" "TimeSlipRow_ZombiesTouched/TextValue\t0")

# A video asked for and given up: the player leaves while it loads (5 s here), is paid the
# plain reward, and the video never opens over the menu.
deadshift_add_play_script(RaceResultVideoGivenUp scripts/race_result_video_given_up.play
  ARGS --race S_001:EASY --vehicle Vehicle_Supercar --driver perfect --ads latency=5
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "ImageRaceResultWinArea/TextTotalReward\t400" "TextGold\t500"
  EXPECT_SAVE "PREFS_KEY_PLAYER_GOLD=500")

# The banner on the menu, never in a race.
deadshift_add_play_script(BannerOnTheMenu scripts/banner_on_the_menu.play
  ARGS --race S_001:EASY --driver late
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite")

deadshift_add_play_script(RaceResultLost scripts/race_result_lost.play
  ARGS --race S_001:EASY --driver late
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "ImageRaceResultLoseArea/TextTotalReward\t75"
  EXPECT_SAVE "PREFS_KEY_PLAYER_GOLD=175" "PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR_S_001_EASY=False")

# The returning player after a first win on stage 1's EASY, made from the returning player's
# save: later races there unlock nothing, so every return to the menu is free for the
# menu's other follow-ups (an advertisement, the presents, a review request).
set(stage_one_cleared_save_dir "${CMAKE_BINARY_DIR}/play-saves/stage-one-cleared")
add_custom_command(OUTPUT "${stage_one_cleared_save_dir}/prefs.sqlite"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${stage_one_cleared_save_dir}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${stage_one_cleared_save_dir}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${returning_player_save_dir}/prefs.sqlite" "${stage_one_cleared_save_dir}/prefs.sqlite"
  COMMAND "$<TARGET_FILE:deadshift-prefs>" --file "${stage_one_cleared_save_dir}/prefs.sqlite"
          set PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR_S_001_EASY True
  DEPENDS deadshift deadshift-prefs
  COMMENT "Making the save of a player who has cleared stage 1 for the play scripts")
add_custom_target(deadshift_stage_one_cleared_save ALL DEPENDS "${stage_one_cleared_save_dir}/prefs.sqlite")
# Made after the returning player's save, never beside it, and through the targets: naming that
# save's file in DEPENDS would give this target a second copy of its rule, and a parallel build
# would run the two at once and copy the save half-written.
add_dependencies(deadshift_stage_one_cleared_save deadshift_returning_player_save)

# At most one full-screen advertisement per return to the menu, and only every third chance:
# five races in one run, the interstitial on the fourth return only. Races two to five cost 2
# gasoline each from the menu.
deadshift_add_play_script(InterstitialEveryThirdReturn scripts/interstitial_every_third_return.play
  ARGS --race S_001:EASY --driver late
  SAVE_FROM "${stage_one_cleared_save_dir}/prefs.sqlite"
  EXPECT_SAVE "PREFS_KEY_PLAYER_STAMINA=12")

deadshift_add_play_script(MenuOnANotchedScreen scripts/menu_on_a_notched_screen.play
  ARGS --notch 88,68
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite")

# Taps made while the menu or the race still fades in: the garage's start button starts the
# race once the fade is over, paying its 2 gasoline once (the first race, started from the
# command line, is free), and the race's pause button, tapped in its fade-in, leaves it.
deadshift_add_play_script(TapsDuringTheFadeIn scripts/taps_during_the_fade_in.play
  ARGS --race S_001:EASY --driver late
  SAVE_FROM "${stage_one_cleared_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "SliderStamina/TextStamina\t18 / 20"
  EXPECT_SAVE "PREFS_KEY_PLAYER_STAMINA=18")

# A save that selects Expert on stage 1 while only Easy is open: the menu falls back to Easy,
# and the race started from it is recorded on Easy, never on Expert (the stored selection is
# left as it was: loading writes nothing, and every start falls back the same way).
set(expert_under_padlock_save_dir "${CMAKE_BINARY_DIR}/play-saves/expert-under-padlock")
add_custom_command(OUTPUT "${expert_under_padlock_save_dir}/prefs.sqlite"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${expert_under_padlock_save_dir}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${expert_under_padlock_save_dir}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${returning_player_save_dir}/prefs.sqlite" "${expert_under_padlock_save_dir}/prefs.sqlite"
  COMMAND "$<TARGET_FILE:deadshift-prefs>" --file "${expert_under_padlock_save_dir}/prefs.sqlite"
          set PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__S_001 3
  DEPENDS deadshift deadshift-prefs
  COMMENT "Making the save of a player with Expert selected under its padlock for the play scripts")
add_custom_target(deadshift_expert_under_padlock_save ALL DEPENDS "${expert_under_padlock_save_dir}/prefs.sqlite")
add_dependencies(deadshift_expert_under_padlock_save deadshift_returning_player_save)
deadshift_add_play_script(ExpertStoredUnderItsPadlock scripts/expert_stored_under_its_padlock.play
  ARGS --driver late
  SAVE_FROM "${expert_under_padlock_save_dir}/prefs.sqlite"
  EXPECT_SAVE "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY~^[1-9][0-9]\\.[0-9]+$"
  EXPECT_NO_SAVE PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EXPERT)

# The stage-unlock notice comes once per unlock: after the first win on stage 1's Easy, not
# again after a later race there that is left.
deadshift_add_play_script(UnlockNoticeOnce scripts/unlock_notice_once.play
  ARGS --race S_001:EASY --driver perfect --ads fill=0
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "ImageDialog/Text\tStage 2 is now unlocked!"
  EXPECT_SAVE "PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR_S_001_EASY=True")

# Only a race won just now is a review opportunity: a win and two races left after it count one.
deadshift_add_play_script(ReviewCountsOnlyAWin scripts/review_counts_only_a_win.play
  ARGS --race S_001:EASY --driver perfect --ads fill=0
  SAVE_FROM "${stage_one_cleared_save_dir}/prefs.sqlite"
  EXPECT_SAVE "REQUEST_COUNT=1")

# A car for sale looked at in the garage is where the garage opens from Race!: Race is off
# there and the dialog says why; the player's own car, one tap back, races.
deadshift_add_play_script(GarageSaysWhyRaceIsOff scripts/garage_says_why_race_is_off.play
  SAVE_FROM "${returning_player_save_dir}/prefs.sqlite"
  EXPECT_OUTPUT "TextVehicleName\tHot Hatch" "TextHowToPurchase\tYou don't own this car yet\\. Pick one of your cars to race, or buy this one in the Garage\\."
  EXPECT_SAVE "PREFS_KEY_LAST_USE_VEHICLE_ID=Vehicle_FamilyCar" "PREFS_KEY_PLAYER_STAMINA=18")
