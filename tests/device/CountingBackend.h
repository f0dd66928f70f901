#pragma once
// Wraps a backend and counts what happens to its handles: opens and closes per path, reads
// (begun, failed, and those still waiting for a report).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/deviceio/hid/HidBackend.h"

namespace quillet::test {

class CountingBackend : public deviceio::HidBackend {
public:
    explicit CountingBackend(std::shared_ptr<deviceio::HidBackend> inner) : inner_(std::move(inner)) {}

    std::vector<deviceio::InterfaceInfo> Enumerate() override { return inner_->Enumerate(); }

    std::unique_ptr<deviceio::HidHandle> Open(const std::string& path) override
    {
        auto handle = inner_->Open(path);
        if (!handle) return nullptr;
        std::lock_guard lock(mutex_);
        ++opens_[path];
        return std::make_unique<Handle>(this, path, std::move(handle));
    }

    int opens(const std::string& path) const { std::lock_guard l(mutex_); auto it = opens_.find(path); return it == opens_.end() ? 0 : it->second; }
    int closes(const std::string& path) const { std::lock_guard l(mutex_); auto it = closes_.find(path); return it == closes_.end() ? 0 : it->second; }
    int openNow() const
    {
        std::lock_guard l(mutex_);
        int n = 0;
        for (const auto& [path, count] : opens_) n += count - (closes_.count(path) ? closes_.at(path) : 0);
        return n;
    }
    int reads() const { return reads_; }
    int failedReads() const { return failed_; }
    int waitingReads() const { return waiting_; }
    // Waits (bounded, for a hang) until pred holds; pred is checked whenever a read begins or ends.
    template <class Pred>
    bool WaitUntil(Pred pred)
    {
        std::unique_lock lock(mutex_);
        return readsChanged_.wait_for(lock, std::chrono::seconds(10), pred);
    }

private:
    class Handle : public deviceio::HidHandle {
    public:
        Handle(CountingBackend* owner, std::string path, std::unique_ptr<deviceio::HidHandle> inner)
            : owner_(owner), path_(std::move(path)), inner_(std::move(inner)) {}
        ~Handle() override
        {
            std::lock_guard lock(owner_->mutex_);
            ++owner_->closes_[path_];
        }
        bool SetFeature(const uint8_t* d, std::size_t n) override { return inner_->SetFeature(d, n); }
        bool GetFeature(uint8_t* d, std::size_t n) override { return inner_->GetFeature(d, n); }
        deviceio::ReadResult ReadInput(uint8_t* b, std::size_t n) override
        {
            owner_->Note([&] {
                ++owner_->reads_;
                ++owner_->waiting_;
            });
            const deviceio::ReadResult result = inner_->ReadInput(b, n);
            owner_->Note([&] {
                --owner_->waiting_;
                if (result.status == deviceio::ReadStatus::Failed) ++owner_->failed_;
            });
            return result;
        }
        void CancelRead() override { inner_->CancelRead(); }

    private:
        CountingBackend* owner_;
        std::string path_;
        std::unique_ptr<deviceio::HidHandle> inner_;
    };

    template <class F>
    void Note(F change)
    {
        {
            std::lock_guard lock(mutex_);
            change();
        }
        readsChanged_.notify_all();
    }

    std::shared_ptr<deviceio::HidBackend> inner_;
    mutable std::mutex mutex_;
    std::condition_variable readsChanged_;
    std::map<std::string, int> opens_, closes_;
    std::atomic<int> reads_{0}, failed_{0}, waiting_{0};
};

}  // namespace quillet::test
