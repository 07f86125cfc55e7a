#include "engine/SamplerInstrument.h"

#include "engine/SamplerVoice.h"

SamplerInstrument::SamplerInstrument()
{
    formatManager.registerBasicFormats();
}

SamplerInstrument::~SamplerInstrument() = default;

void SamplerInstrument::loadInstrument (juce::File folder) { juce::ignoreUnused (folder); }

void SamplerInstrument::loadCustomInst (juce::File file, int sampleNote)
{
    juce::ignoreUnused (file, sampleNote);
    instrumentIdValue = 0;
}

void SamplerInstrument::updateADSR() {}

void SamplerInstrument::resetVoices()
{
    const juce::ScopedLock sl (synth.getLock());
    synth.clearVoices();
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new SamplerVoice());
    applyLegato();
}

void SamplerInstrument::applyLegato()
{
    legatoTime = (float) (int) legatoTime;
}

void SamplerInstrument::bindEnvelopeSource (std::atomic<float>* attack, std::atomic<float>* decay, std::atomic<float>* sustain, std::atomic<float>* release)
{
    attackSource = attack;
    decaySource = decay;
    sustainSource = sustain;
    releaseSource = release;
}

void SamplerInstrument::applyTransportStopRelease()
{
    synth.allNotesOff (0, true);
}

void SamplerInstrument::setVoiceTuning (int cents, int velocitySensitivity)
{
    const juce::ScopedLock sl (synth.getLock());
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SamplerVoice*> (synth.getVoice (i)))
        {
            voice->cents = cents;
            voice->velocitySensitivity = velocitySensitivity;
        }
}

bool SamplerInstrument::anyNoteActive()
{
    const juce::ScopedLock sl (synth.getLock());
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SamplerVoice*> (synth.getVoice (i)))
            if (voice->noteActive.load())
                return true;
    return false;
}

void SamplerInstrument::startQuickFade()
{
    const juce::ScopedLock sl (synth.getLock());
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SamplerVoice*> (synth.getVoice (i)))
            voice->quickFadeActive = true;
}
