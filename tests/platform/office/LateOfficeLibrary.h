#pragma once
// A library of the stand-in office that is installed while the program runs.
int LateOfficeAnswer();
