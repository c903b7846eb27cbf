# The gallery's dialog, played from the built game as a tester would.
deadshift_add_play_script(GalleryDialog scripts/gallery_dialog.play
  ARGS --scene Gallery
  EXPECT_OUTPUT "ImageHeader\tDIALOG" "InputFieldID\tID 7Q2K-9MZD  7Q2K")
