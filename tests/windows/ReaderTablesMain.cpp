// Entry point of the readers' tables on Windows: a QApplication on Windows'
// own platform, as the program has (the tables make pixmaps, and read icons
// through Qt's plugin for comparison).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
