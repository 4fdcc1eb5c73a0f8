/*
 * Both fakes hold the same FakeOffice through a shared_ptr, so the test can still read it after
 * the back end is gone. Calls other than Release go through Record, which logs first and then
 * throws if a failure is set for that text. Documents hands out a second fake that writes to the
 * same log, keeping one order across both.
 */
#pragma once
// A back end that records every call into a log shared with the test and
// fails the operations the test names.
#include "platform/office/WordBackend.h"
#include <QCursor>
#include <QGuiApplication>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FakeOffice {
    std::vector<std::string> Calls;
    // Keyed by the exact logged text, arguments included: "SetVisible(true)" fails showing but not
    // hiding. Entries stay after use, so a repeated call fails again.
    std::map<std::string, OfficeError> Failures;
    std::vector<DocumentOpenArgs> Opened;
    // The calls made without the busy cursor over our windows.
    std::vector<std::string> CallsNotBusy;

    void Record(const std::string &call)
    {
        Calls.push_back(call);
        // overrideCursor() is null when no override is set, which counts as not busy.
        if (const QCursor *cursor = QGuiApplication::overrideCursor(); !cursor || cursor->shape() != Qt::WaitCursor)
            CallsNotBusy.push_back(call);
        if (auto failure = Failures.find(call); failure != Failures.end())
            throw failure->second;
    }
};

class FakeDocuments : public WordDocumentsBackend {
public:
    explicit FakeDocuments(std::shared_ptr<FakeOffice> office) : FOffice(std::move(office)) {}
    void Open(const DocumentOpenArgs &args) override
    {
        // Recorded first, so an Open that fails is in Calls but adds nothing to Opened.
        FOffice->Record("Open");
        FOffice->Opened.push_back(args);
    }

private:
    std::shared_ptr<FakeOffice> FOffice;
};

class FakeWordBackend : public WordBackend {
public:
    explicit FakeWordBackend(std::shared_ptr<FakeOffice> office) : FOffice(std::move(office)) {}
    void Attach() override { FOffice->Record("Attach"); }
    void Start() override { FOffice->Record("Start"); }
    void Subscribe() override { FOffice->Record("Subscribe"); }
    void QueryApplication() override { FOffice->Record("QueryApplication"); }
    void SetVisible(bool visible) override
    {
        FOffice->Record(visible ? "SetVisible(true)" : "SetVisible(false)");
    }
    void SetCaption(const QString &caption) override
    {
        FOffice->Record("SetCaption(" + caption.toStdString() + ")");
    }
    std::unique_ptr<WordDocumentsBackend> Documents() override
    {
        FOffice->Record("Documents");
        return std::make_unique<FakeDocuments>(FOffice);
    }
    void Unsubscribe() override { FOffice->Record("Unsubscribe"); }
    // Bypasses Record, since a throw out of a noexcept function would terminate the program.
    void Release() noexcept override { FOffice->Calls.push_back("Release"); }

private:
    std::shared_ptr<FakeOffice> FOffice;
};
