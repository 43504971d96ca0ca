#pragma once

class QWidget;

namespace kelvora::test {

// When KELVORA_SCREEN_GRABS names a folder, saves a picture of `screen` there as
// <objectName>.png, so every screen a test opens can be looked at. Does nothing otherwise.
void grabScreen(QWidget* screen);

} // namespace kelvora::test
