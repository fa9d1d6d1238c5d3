// The pictures of an animated GIF as the recording writes it (one screen,
// frames of sub-rectangles drawn over the picture before, a transparent
// index where nothing changed), each as RGB bytes of the whole screen.
'use strict';

function lzw(data, minCode, count) {
  const out = new Uint8Array(count);
  const clear = 1 << minCode, eoi = clear + 1;
  const prefix = new Int16Array(4096), suffix = new Uint8Array(4096), first = new Uint8Array(4096), len = new Uint16Array(4096);
  for (let i = 0; i < clear; i++) { prefix[i] = -1; suffix[i] = i; first[i] = i; len[i] = 1; }
  let size = minCode + 1, dictLen = eoi + 1, prev = -1, n = 0;
  let acc = 0, bits = 0, pos = 0;
  const emit = (code) => {
    const l = len[code];
    for (let c = code, i = l - 1; i >= 0; i--, c = prefix[c]) if (n + i < count) out[n + i] = suffix[c];
    n += l;
  };
  const add = (p, c) => {
    if (dictLen >= 4096) return;
    prefix[dictLen] = p; suffix[dictLen] = c; first[dictLen] = first[p]; len[dictLen] = len[p] + 1;
    dictLen++;
    if (dictLen === (1 << size) && size < 12) size++;
  };
  while (n < count) {
    while (bits < size) {
      if (pos >= data.length) return out;
      acc |= data[pos++] << bits;
      bits += 8;
    }
    const code = acc & ((1 << size) - 1);
    acc >>>= size;
    bits -= size;
    if (code === clear) { size = minCode + 1; dictLen = eoi + 1; prev = -1; continue; }
    if (code === eoi) break;
    if (prev < 0) { emit(code); prev = code; continue; }
    if (code < dictLen) {
      emit(code);
      add(prev, first[code]);
    } else {
      add(prev, first[prev]);
      emit(dictLen - 1);
    }
    prev = code;
  }
  return out;
}

function frames(bytes) {
  let p = 6;
  const width = bytes[p] | (bytes[p + 1] << 8), height = bytes[p + 2] | (bytes[p + 3] << 8);
  const flags = bytes[p + 4];
  p += 7;
  let globalMap = null;
  if (flags & 0x80) {
    const n = 3 << ((flags & 7) + 1);
    globalMap = bytes.subarray(p, p + n);
    p += n;
  }
  const screen = new Uint8Array(width * height * 3);
  const out = [];
  let transparent = -1;
  while (p < bytes.length) {
    const b = bytes[p++];
    if (b === 0x3B) break;
    if (b === 0x21) {
      const label = bytes[p++];
      if (label === 0xF9) transparent = (bytes[p + 1] & 1) ? bytes[p + 4] : -1;
      while (bytes[p] !== 0) p += bytes[p] + 1;
      p++;
      continue;
    }
    if (b !== 0x2C) throw new Error('not a GIF block: ' + b);
    const x = bytes[p] | (bytes[p + 1] << 8), y = bytes[p + 2] | (bytes[p + 3] << 8);
    const w = bytes[p + 4] | (bytes[p + 5] << 8), h = bytes[p + 6] | (bytes[p + 7] << 8);
    const f = bytes[p + 8];
    p += 9;
    let map = globalMap;
    if (f & 0x80) {
      const n = 3 << ((f & 7) + 1);
      map = bytes.subarray(p, p + n);
      p += n;
    }
    if (f & 0x40) throw new Error('interlaced frames are not written by the recording');
    const minCode = bytes[p++];
    const parts = [];
    while (bytes[p] !== 0) { parts.push(bytes.subarray(p + 1, p + 1 + bytes[p])); p += bytes[p] + 1; }
    p++;
    const data = new Uint8Array(parts.reduce((s, a) => s + a.length, 0));
    let o = 0;
    for (const a of parts) { data.set(a, o); o += a.length; }
    const px = lzw(data, minCode, w * h);
    for (let j = 0; j < h; j++)
      for (let i = 0; i < w; i++) {
        const v = px[j * w + i];
        if (v === transparent) continue;
        const d = ((y + j) * width + x + i) * 3;
        screen[d] = map[3 * v]; screen[d + 1] = map[3 * v + 1]; screen[d + 2] = map[3 * v + 2];
      }
    out.push(Buffer.from(screen));
    transparent = -1;
  }
  return { width, height, frames: out };
}

module.exports = { frames };
