// Seam<T>: a service that tests may stand in for within a scope.
#pragma once

// A replaceable service: the real one unless a test installed a stand-in, which holds
// for the lifetime of the Scoped object that installed it.
template <typename Service>
class Seam {
public:
    static Service& Current()
    {
        static Service real;
        return installed_ != nullptr ? *installed_ : real;
    }

    class Scoped {
    public:
        explicit Scoped(Service& StandIn) : previous_(installed_) { installed_ = &StandIn; }
        ~Scoped() { installed_ = previous_; }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Service* previous_;
    };

private:
    static inline Service* installed_ = nullptr;
};
