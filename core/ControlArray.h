#pragma once
// An array of controls indexed by slot, as the workspace's forms keep them: element 0 is
// made with the form and is only hidden, never destroyed; the others are loaded on demand
// by the factory that the form gives (which styles them like element 0) and unloaded again.
#include <QPointer>
#include <functional>
#include <vector>

template <class W> class ControlArray {
public:
    using Factory = std::function<W *(int index)>;

    void setFactory(Factory f) { factory = std::move(f); }
    void setElement0(W *w) { put(0, w); }

    // The loaded element, or nullptr for an index that is not loaded.
    W *operator()(int index) const {
        if (index < 0 || index >= static_cast<int>(items.size()))
            return nullptr;
        return items[static_cast<size_t>(index)].data();
    }
    bool isLoaded(int index) const { return (*this)(index) != nullptr; }

    // Loads element `index` (element 0 is returned as it is).
    W *load(int index) {
        if (W *existing = (*this)(index))
            return existing;
        W *w = factory ? factory(index) : nullptr;
        if (w)
            put(index, w);
        return w;
    }

    // Loads element `index` with `make()` in place of the factory, for an owner that makes
    // the element where it goes.
    template <class Make> W *loadWith(int index, Make make) {
        if (W *existing = (*this)(index))
            return existing;
        W *w = make();
        if (w)
            put(index, w);
        return w;
    }

    // Element 0 is hidden, every other element destroyed.
    void unload(int index) {
        W *w = (*this)(index);
        if (!w)
            return;
        if (index == 0) {
            hide(w);
            return;
        }
        items[static_cast<size_t>(index)] = nullptr;
        delete w;
    }

    void unloadAll() {
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
            unload(i);
    }

    // One past the highest index that was ever loaded.
    int size() const { return static_cast<int>(items.size()); }

private:
    void put(int index, W *w) {
        if (index >= static_cast<int>(items.size()))
            items.resize(static_cast<size_t>(index) + 1);
        items[static_cast<size_t>(index)] = w;
        w->setProperty("ArrayMember", true);
        w->setProperty("ArrayIndex", index);
    }
    static void hide(W *w) {
        if constexpr (requires { w->hide(); })
            w->hide();
        else if constexpr (requires { w->setVisible(false); })
            w->setVisible(false);
    }

    std::vector<QPointer<W>> items;
    Factory factory;
};
