// The installed implementation of one platform service. Until something else is installed the
// local stand-in is made on first use; a world's teardown drops whatever was installed, so every
// test (and every run) starts from a fresh stand-in.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/ClassSlot.h"

namespace engine {

template <typename Interface>
class ServiceSlot {
public:
    explicit ServiceSlot(std::function<std::unique_ptr<Interface>()> makeDefault)
        : makeDefault_(std::move(makeDefault)) {
        OnWorldTeardown([this] { current_.reset(); });
    }
    Interface& Get() {
        if (!current_) current_ = makeDefault_();
        return *current_;
    }
    template <typename T>
    T* Install(std::unique_ptr<T> service) {
        T* raw = service.get();
        current_ = std::move(service);
        return raw;
    }

private:
    std::function<std::unique_ptr<Interface>()> makeDefault_;
    std::unique_ptr<Interface> current_;
};

}  // namespace engine
