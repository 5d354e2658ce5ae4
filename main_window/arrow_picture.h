// The main window's arrow picture beside the SIE link.
#pragma once

#include <QPixmap>

// The right-pointing arrow beside the SIE link, 59 x 46.
QPixmap RightArrowPicture();
