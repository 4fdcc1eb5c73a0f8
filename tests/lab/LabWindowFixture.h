#pragma once
// The real lab window in a temporary working directory that holds the ten
// scheme pictures, with the exercise's progress at its program-start values.
#include "platform/application/Application.h"
#include "tests/support/MessageBoxRecorder.h"
#include "lab/Unit2.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class LabWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies a scheme picture from examples/ into the working directory.
    void PutPicture(const QString &name);
    void RemovePicture(const QString &name);

    // Shows the window modally, runs steps inside the showing, and returns
    // once the window has closed (steps end with an exit unless the window
    // closes by itself). Fails the test when the steps never ran.
    void ShowModalAndRun(const std::function<void()> &steps);

    // Types an answer into a cell as the student does, through the grid.
    void Type(int col, int row, const QString &text);
    // Types the expected answers of a scheme, as the student writes them.
    void AnswerRight(int scheme);
    void Check();
    void Next();

    QImage Grab() const;

    TApplication app;
    QTemporaryDir workDir;
    QString previousDir;
    std::unique_ptr<TForm2> form;
    MessageBoxRecorder boxes;
};
