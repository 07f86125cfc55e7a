/*
 * Acts as the host's non-audio thread. Between sleeps of 0.5 to 5 ms it either sets "Current
 * Instrument" to a random code from the SoakLibrary or automates one to six random parameters, and
 * counts each action.
 */
#include "SoakHostThread.h"

#include <chrono>

// This offset keeps the sequence apart from the audio thread's seed * 3 + 1.
SoakHostThread::SoakHostThread (Tessivo_DorvexAudioProcessor& p, const SoakLibrary& l, SoakCounts& c, std::int64_t seed)
    : processor (p), library (l), counts (c), random (seed * 3 + 2)
{
}

SoakHostThread::~SoakHostThread() { stop(); }

void SoakHostThread::start()
{
    stop();
    running = true;
    thread = std::thread ([this] { run(); });
}

void SoakHostThread::stop()
{
    running = false;
    if (thread.joinable())
        thread.join();
}

void SoakHostThread::run()
{
    while (running)
    {
        std::this_thread::sleep_for (std::chrono::microseconds (500 + random.nextInt (4500)));
        if (random.nextBool())
            changeInstrument();
        else
            automate();
    }
}

void SoakHostThread::changeInstrument()
{
    auto* parameter = processor.parameters.getParameter ("Current Instrument");
    // The code is mapped into the parameter's 0 to 1 range, so that the plain value set is the
    // code itself.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) library.randomInstrumentCode (random)));
    counts.add (SoakCounts::instrumentCodeFromHost);
}

void SoakHostThread::automate()
{
    const auto& parameters = processor.getParameters();
    for (int changes = 1 + random.nextInt (6); changes > 0; --changes)
    {
        const int index = random.nextInt (parameters.size());
        parameters[index]->setValueNotifyingHost (random.nextFloat());
        counts.noteAutomated (index);
        counts.add (SoakCounts::hostThreadAutomation);
    }
}
