#pragma once
// The ten pictures of the exercise: for scheme N, sN_1 is the source diagram
// and sN_2 the equivalent diagram after the scheme's transformation, labelled
// so that the signals entering and leaving each element can be read off.
#include <QImage>
#include <QString>
#include <vector>

namespace pictures {

struct SchemePicture {
    QString fileName; // "s1_1.bmp" ... "s5_2.bmp"
    QImage image;
};

std::vector<SchemePicture> DrawSchemePictures();

} // namespace pictures
