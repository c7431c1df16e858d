#pragma once
// Runs the layout of a subtree: layout inputs of every element (children before parents) and then
// the controllers (parents before children; size fitters before groups on one object), first for
// widths, then again for heights. The interface pass rebuilds every canvas each frame before
// drawing; game code calls ForceRebuildLayoutImmediate when it needs final sizes at once (for
// instance right after filling a scroll view's content).

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out `layoutRoot` and everything under it now.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot) { Rebuild(layoutRoot); }
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
        if (layoutRoot) Rebuild(*layoutRoot);
    }
    /// Compatibility with code that marks for a later rebuild: the next interface pass lays every
    /// canvas out anyway, so this does nothing now.
    static void MarkLayoutForRebuild(RectTransform*) {}
    static void Rebuild(RectTransform& layoutRoot);
};

} // namespace engine
