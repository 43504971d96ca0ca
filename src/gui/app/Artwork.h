#pragma once

#include <QIcon>
#include <QPixmap>

namespace kelvora::Artwork {

// The program's picture for the splash window and the about box, painted rather
// than shipped so that it is sharp at any size.
QPixmap splash(const QSize& size);

// The program's icon for its windows, in every size the desktop entry installs.
QIcon icon();

// The padlock of the login dialogs, `side` pixels square.
QPixmap padlock(int side);

// An icon drawn for this program, by its file under resources/icons without ".svg"
// ("tools/printer"). Drawn as vectors, it is sharp at any size and greys out on a
// disabled button.
QIcon drawnIcon(const QString& name);

// The icon of a test's button in the hub, by the button's objectName ("SBANAMNESE").
QIcon testIcon(const QString& buttonName);

} // namespace kelvora::Artwork
