# The race played from the built game, headless and fast.

deadshift_add_play_script(PerfectRace scripts/perfect_race.play
  ARGS --race S_001:EASY --driver perfect
  EXPECT_OUTPUT "TextRaceTime\t[0-9][0-9]\\.[0-9][0-9][0-9]"
  # The race's time is the stage's best time now, and the result dialog paid once: the
  # starting 100 gold and one won race with all four goals (perfect shifts beat the family
  # car's goal time), 4 x EASY's 100 clear gold.
  EXPECT_SAVE "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY~^[1-9][0-9]\\.[0-9]+$"
              "PREFS_KEY_LAST_SELECT_STAGE_ID=S_001"
              "PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__S_001=0"
              "PREFS_KEY_PLAYER_GOLD=500")

deadshift_add_play_script(PauseInCountDown scripts/pause_in_count_down.play
  ARGS --race S_001:EASY
  EXPECT_SAVE "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY=999"
              "PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR_S_001_EASY=False"
  EXPECT_NO_SAVE PREFS_KEY_PLAYER_GOLD)

deadshift_add_play_script(TutorialRace scripts/tutorial_race.play
  EXPECT_NO_SAVE PREFS_KEY_PLAYER_GOLD PREFS_KEY_PLAYER_STAMINA
                 PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_002_EASY
                 PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR_S_002_EASY)

# The vehicle run test, played through its own buttons: the run's time is printed once the
# car is past the finish line, and the player's save holds none of the scene's picks — not the
# car, not the stage of the sky, not the levels tuned.
deadshift_add_play_script(vehicle_run_test scripts/vehicle_run_test.play
  ARGS --scene VehicleRunTest
  EXPECT_NO_SAVE PREFS_KEY_LAST_USE_VEHICLE_ID PREFS_KEY_LAST_SELECT_STAGE_ID
                 PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_Supercar_ENGINE
  EXPECT_OUTPUT "TextVehicleInfo\tVehicle_Supercar" "TextParameterLevel\tENGINE Lv 3" "TextRaceTime\t1[0-9]\\.[0-9][0-9][0-9]")

deadshift_add_play_script(RaceOnANotchedScreen scripts/race_on_a_notched_screen.play
  ARGS --race S_001:EASY --notch 88,68
  EXPECT_NO_SAVE PREFS_KEY_PLAYER_GOLD)

# The pause dialog: Resume goes on after 3-2-1 and the race still ends with its result (and
# pays it); Restart takes S_001's two gasoline from a full tank of 20 and starts again, with
# nothing recorded for the race left; a focus lost in a real window pauses too.
deadshift_add_play_script(PauseThenResume scripts/pause_then_resume.play
  ARGS --race S_001:EASY --driver perfect
  EXPECT_OUTPUT "TextRaceTime\t[0-9][0-9]\\.[0-9][0-9][0-9]"
  EXPECT_SAVE "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY~^[1-9][0-9]\\.[0-9]+$"
              "PREFS_KEY_PLAYER_GOLD~^[1-9][0-9]+$")

deadshift_add_play_script(PauseThenRestart scripts/pause_then_restart.play
  ARGS --race S_001:EASY --driver perfect
  EXPECT_SAVE "PREFS_KEY_PLAYER_STAMINA=18"
              "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY=999"
              "PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR_S_001_EASY=False")

# A race in a real window: the device clock's uneven frames still leave a run of a few
# kilobytes that replays the same.
deadshift_add_play_script(RaceInAWindowLeavesASmallRun scripts/window_run.play WINDOW
  ARGS --race S_001:EASY --driver perfect
  EXPECT_SAVE "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY~^1[0-9]\\.[0-9]+$"
  EXPECT_REPLAY runs/S_001_EASY.run
  RUN_AT_MOST 4096)

deadshift_add_play_script(FocusLostInAWindow scripts/focus_lost.play WINDOW
  ARGS --race S_001:EASY --driver perfect
  EXPECT_NO_SAVE PREFS_KEY_PLAYER_GOLD)

# The meter's zones in the standard style (see also MeterColorBlind in tests/screens).
deadshift_add_play_script(MeterStandard scripts/meter_standard.play
  ARGS --race S_001:EASY)

# The finish: the camera keeps the car, and the rival while it is near, in view.
deadshift_add_play_script(FinishWithTheCarsInView scripts/finish_with_the_cars_in_view.play
  ARGS --race S_001:EASY --driver perfect)

deadshift_add_play_script(ShiftDownAfterAHit scripts/shift_down_after_a_hit.play
  ARGS --race S_001:NORMAL --driver perfect
  EXPECT_NO_SAVE PREFS_KEY_PLAYER_GOLD)

# The start: the launch band on the meter through the count-down, and the start judged at GO
# by the revs it is made at — a perfect one (worth its time to the finish, with a rumble), one
# left at idle (a bog) and one held flat out (a wheelspin).
deadshift_add_play_script(LaunchPerfect scripts/launch_perfect.play
  ARGS --race S_001:EASY --driver perfect
  EXPECT_OUTPUT "TextRaceTime\t17\\.[0-5][0-9][0-9]"
  EXPECT_SAVE "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY~^17\\.[0-5]")
deadshift_add_play_script(LaunchBog scripts/launch_bog.play
  ARGS --race S_001:EASY
  EXPECT_NO_SAVE PREFS_KEY_PLAYER_GOLD)
deadshift_add_play_script(LaunchWheelspin scripts/launch_wheelspin.play
  ARGS --race S_001:EASY
  EXPECT_NO_SAVE PREFS_KEY_PLAYER_GOLD)

# The player's own race, with a pause, leaves its run file as the stage's first best, and the
# file replays to the same race.
deadshift_add_play_script(BestRunLeavesItsRunFile scripts/best_run.play
  ARGS --race S_001:EASY
  EXPECT_OUTPUT "TextRaceTime\t[0-9][0-9]\\.[0-9][0-9][0-9]"
  EXPECT_SAVE "PREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_EASY~^[1-9][0-9]\\.[0-9]+$"
  EXPECT_REPLAY runs/S_001_EASY.run)

# The best run races beside the player as a ghost in the next race of the stage.
# (A returning player's save, made by tests/screens/PlayScripts.cmake, so the menu opens
# without the story.)
deadshift_add_play_script(GhostOfTheBestRun scripts/ghost_race.play
  ARGS --race S_001:EASY --ads fill=0
  SAVE_FROM "${CMAKE_BINARY_DIR}/play-saves/returning-player/prefs.sqlite"
  EXPECT_OUTPUT "TextRaceTime\t[0-9][0-9]\\.[0-9][0-9][0-9]"
  EXPECT_REPLAY runs/S_001_EASY.run)
