// A glyph processor that keeps nothing: it asks the walk for what it is told to and records
// each call and glyph it is handed.
#pragma once

#include <string>
#include <vector>

#include "TQFramework/Renderer/FontRenderer/GlyphProcessor.h"

class RecordingGlyphProcessor : public TQ::LGlyphProcessor {
public:
    static TQ::RCPtr<RecordingGlyphProcessor> Create(int need = NEED_ALL)
    {
        return TQ::RCPtr<RecordingGlyphProcessor>(new RecordingGlyphProcessor(need));
    }

    void ProcessingGlyphsBegin(TQ::ConstRCPtr<TQ::LFont> const&, int flags) override
    {
        calls += "begin ";
        lastFlags = flags;
        glyphs.clear();
    }
    void ProcessingGlyphsEnd() override { calls += "end"; }
    int NeedGlyphInformation(SGlyph&) override { return mNeed; }
    void ProcessGlyph(SGlyph& glyph) override { glyphs.push_back(glyph); }
    void GetCurrentBounds(TQ::GLRect& out) const override { out = TQ::GLRect(); }

    std::string calls;
    int lastFlags = 0;
    std::vector<SGlyph> glyphs;

private:
    explicit RecordingGlyphProcessor(int need) : mNeed(need) {}
    int mNeed;
};
