# The gallery's dialog, played from the built game as a tester would.
deadshift_add_play_script(GalleryDialog scripts/gallery_dialog.play
  ARGS --scene Gallery
  EXPECT_OUTPUT "ImageHeader\tDIALOG" "InputFieldID\tID 7Q2K-9MZD  7Q2K")

# A damaged save: a file where the save should be that is no save store at all, written here
# at configure time rather than kept in the sources.
set(damaged_save "${CMAKE_BINARY_DIR}/play-saves/damaged.sqlite")
string(REPEAT "Z" 4000 damaged_save_filler)
file(WRITE "${damaged_save}"
  "This is no save file: a test starts the game on it to see the damaged save set aside.\n${damaged_save_filler}")

# A damaged save at start is told in a message box, which the player closes; the boot is
# counted in the fresh save.
deadshift_add_play_script(DamagedSaveNotice scripts/damaged_save_notice.play
  ARGS --scene Gallery
  SAVE_FROM "${damaged_save}"
  EXPECT_OUTPUT "ImageDialog/Text\tThe save file was damaged" "kept as:.*/save/prefs\\.sqlite\\.damaged-"
  EXPECT_SAVE "BOOT_COUNT=1")

# The gallery's dialog in a real window, in real time.
deadshift_add_play_script(GalleryDialogInWindow scripts/gallery_window.play WINDOW ARGS --scene Gallery)

# Escape and Return close the topmost dialog through the same input path a key press takes.
deadshift_add_play_script(DialogKeys scripts/dialog_keys.play
  ARGS --scene Gallery)

# The same notice on a first start stands over the menu's opening story and leaves it playing.
deadshift_add_play_script(DamagedSaveFirstStart scripts/damaged_save_first_start.play
  SAVE_FROM "${damaged_save}"
  EXPECT_SAVE "BOOT_COUNT=1" "IS_SETUP_GAME_CONFIG=True")
