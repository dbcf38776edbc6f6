// PictureBytes_p.h - what OleLoadPicture checks of a picture's bytes before
// the toolkit's image readers see them.
//
// Private to platform/qt (Picture.cpp). A picture whose header or chunks
// claim more bytes than the picture holds does not load: the PNG library
// allocates what a chunk's length claims before it reads the chunk (a
// 41-byte file claiming 1.7 GB takes seconds), and the BMP reader leaves
// the rows it could not read uninitialised.
#pragma once

#include <QByteArray>

namespace zel {

// Whether the bytes of a picture of that format (the toolkit's lower-case
// name: "png", "bmp", ...) hold what they claim: for a PNG every chunk up to
// the end chunk holds its data, for an uncompressed BMP the pixel rows its
// header gives follow the header. Other formats are not checked.
bool PictureBytesHoldWhatTheyClaim(const QByteArray& data, const QByteArray& format);

}  // namespace zel
