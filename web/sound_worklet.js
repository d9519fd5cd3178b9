// The game's sound on the audio thread (loaded by web/page_sound.js): the page
// hands over blocks of SDL's mix, this plays them from a ring it holds, so a
// late frame on the page's thread no longer breaks the sound while the ring
// lasts. It asks the page for more whenever a block fits, and tells it a few
// times a second what it played (render quanta, silent ones, the loudest
// sample), as the page's stats.
"use strict";

const quantum = 128;  // frames in a render quantum

class RingPlayer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const o = options.processorOptions;
    this.channels = o.channels;
    this.block = o.blockFrames;        // the length of one of SDL's blocks
    this.capacity = o.targetFrames;    // never more than this queued: no stale burst after a pause
    this.reportEvery = Math.max(1, Math.round(o.reportMs * sampleRate / 1000 / quantum));
    this.ring = [];
    for (let c = 0; c < this.channels; c++) this.ring.push(new Float32Array(this.capacity));
    this.read = 0;
    this.level = 0;                    // frames queued
    this.seq = 0;                      // the last block received
    this.playing = false;              // a block has come: from now on a dry ring is a gap
    this.asked = false;
    this.sinceAsk = 0;
    this.sinceReport = 0;
    this.spare = [];                   // emptied arrays, sent back for the page to fill again
    this.running = true;
    this.gen = 0;
    this.clear();
    this.port.onmessage = (e) => this.take(e.data);
  }

  clear() {
    this.quanta = 0;
    this.silent = 0;
    this.peak = 0;
    this.delaySum = 0;  // frames from the page's mix to its first sample heard
    this.delayCount = 0;
  }

  take(m) {
    if (m.type === "block") {
      this.seq = m.seq;
      this.asked = false;
      const n = m.data[0].length;
      // The first sample of this block plays after what is queued ahead of it.
      this.delaySum += currentFrame + this.level - m.mixedAt;
      this.delayCount++;
      const over = this.level + n - this.capacity;
      if (over > 0) {  // the page sent more than fits: the oldest goes
        this.read = (this.read + over) % this.capacity;
        this.level -= over;
      }
      let write = (this.read + this.level) % this.capacity;
      const first = Math.min(n, this.capacity - write);
      for (let c = 0; c < this.channels; c++) {
        const from = m.data[Math.min(c, m.data.length - 1)];
        const ring = this.ring[c];
        ring.set(first === n ? from : from.subarray(0, first), write);
        if (first < n) ring.set(from.subarray(first), 0);
      }
      this.level += n;
      this.playing = true;
      for (const a of m.data) this.spare.push(a);
    } else if (m.type === "reset") {
      this.gen = m.gen;
      this.clear();
    } else if (m.type === "stop") {
      this.running = false;
    }
  }

  report(low) {
    const spare = this.spare;
    this.spare = [];
    this.port.postMessage({
      type: "state", low, seq: this.seq, level: this.level, frame: currentFrame + quantum,
      gen: this.gen, quanta: this.quanta, silent: this.silent, peak: this.peak,
      delaySum: this.delaySum, delayCount: this.delayCount, spare,
    }, spare.map((a) => a.buffer));
    this.sinceReport = 0;
  }

  process(inputs, outputs) {
    if (!this.running) return false;
    const out = outputs[0];
    const n = Math.min(quantum, this.level);
    let peak = this.peak;
    for (let c = 0; c < out.length; c++) {
      const o = out[c];
      const ring = this.ring[Math.min(c, this.channels - 1)];
      let r = this.read;
      for (let i = 0; i < n; i++) {
        const v = ring[r];
        o[i] = v;
        if (v > peak) peak = v; else if (-v > peak) peak = -v;
        if (++r === this.capacity) r = 0;
      }
      if (n < o.length) o.fill(0, n);
    }
    this.peak = peak;
    this.read = (this.read + n) % this.capacity;
    this.level -= n;
    this.quanta++;
    if (this.playing && n < quantum) this.silent++;

    // Ask for a block once one fits, and again every few quanta while the
    // page has not answered (its answer may have found no room yet).
    this.sinceAsk++;
    this.sinceReport++;
    const room = this.level + this.block <= this.capacity;
    if (room && (!this.asked || this.sinceAsk >= 8)) {
      this.asked = true;
      this.sinceAsk = 0;
      this.report(true);
    } else if (this.sinceReport >= this.reportEvery) {
      this.report(false);
    }
    return true;
  }
}

registerProcessor("kidcare-sound", RingPlayer);
