#pragma once
// What the application object needs of a form: to own it and to show the
// main one. The controls' TForm is one; the application knows no more of it.
class TApplicationForm {
public:
    virtual ~TApplicationForm() = default;
    virtual void Show() = 0;
};
