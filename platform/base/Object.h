#pragma once
// The root of the window layer's classes and the shape of every event handler.
#include <functional>

class TObject {
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;
};

// A handler takes the object whose event fired.
using TNotifyEvent = std::function<void(TObject *Sender)>;
