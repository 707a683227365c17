// Reads an animated GIF: its size, whether it loops, and each frame's delay and pixels as a
// viewer shows them (RGB, top row first): each frame painted over the ones before, its
// transparent pixels leaving them. Enough for the files the programs write: global or local
// colour tables, frames of any rectangle, kept in place (no other disposal).
// SPDX-License-Identifier: Zlib
'use strict';

function lzwDecode(data, minCodeSize, pixelCount) {
  const out = new Uint8Array(pixelCount);
  const clear = 1 << minCodeSize, end = clear + 1;
  const prefix = new Int32Array(4096), suffix = new Uint8Array(4096), first = new Uint8Array(4096);
  for (let i = 0; i < clear; i++) { prefix[i] = -1; suffix[i] = i; first[i] = i; }
  const stack = new Uint8Array(4097);
  let size = minCodeSize + 1, next = end + 1, previous = -1, written = 0, bits = 0, value = 0;
  const emit = (code) => {
    let top = 0;
    for (let c = code; c >= 0; c = prefix[c]) stack[top++] = suffix[c];
    while (top > 0 && written < pixelCount) out[written++] = stack[--top];
  };
  const add = (after, character) => {
    if (next >= 4096) return;
    prefix[next] = after; suffix[next] = character; first[next] = first[after];
    next++;
  };
  for (let i = 0; i < data.length; i++) {
    value |= data[i] << bits; bits += 8;
    while (bits >= size) {
      const code = value & ((1 << size) - 1);
      value >>>= size; bits -= size;
      if (code === clear) { size = minCodeSize + 1; next = end + 1; previous = -1; continue; }
      if (code === end) return out;
      if (previous < 0) { emit(code); previous = code; continue; }
      if (code < next) { add(previous, first[code]); emit(code); }
      else { add(previous, first[previous]); emit(code); }
      previous = code;
      if (next === (1 << size) && size < 12) size++;
    }
  }
  return out;
}

function decodeGif(buffer) {
  const signature = buffer.toString('latin1', 0, 6);
  if (signature !== 'GIF89a' && signature !== 'GIF87a') throw new Error('not a GIF file');
  const width = buffer.readUInt16LE(6), height = buffer.readUInt16LE(8), flags = buffer[10];
  let at = 13, globalTable = null, loops = false, delay = 0, transparent = -1;
  const canvas = Buffer.alloc(width * height * 3);
  const frames = [];
  const table = (bits) => { const n = 3 << ((bits & 7) + 1), t = buffer.subarray(at, at + n); at += n; return t; };
  if (flags & 0x80) globalTable = table(flags);
  const subBlocks = () => { const parts = []; while (buffer[at] !== 0) { parts.push(buffer.subarray(at + 1, at + 1 + buffer[at])); at += 1 + buffer[at]; } at++; return Buffer.concat(parts); };
  while (at < buffer.length) {
    const block = buffer[at++];
    if (block === 0x3b) break;
    if (block === 0x21) {
      const label = buffer[at++];
      const body = subBlocks();
      if (label === 0xf9) {
        delay = body.readUInt16LE(1);
        transparent = body[0] & 1 ? body[3] : -1;
      }
      if (label === 0xff && body.toString('latin1', 0, 11) === 'NETSCAPE2.0') loops = true;
    } else if (block === 0x2c) {
      const left = buffer.readUInt16LE(at), top = buffer.readUInt16LE(at + 2);
      const w = buffer.readUInt16LE(at + 4), h = buffer.readUInt16LE(at + 6), f = buffer[at + 8];
      at += 9;
      const colours = f & 0x80 ? table(f) : globalTable;
      const minCodeSize = buffer[at++];
      const indices = lzwDecode(subBlocks(), minCodeSize, w * h);
      for (let y = 0; y < h && top + y < height; y++)
        for (let x = 0; x < w && left + x < width; x++) {
          const c = indices[y * w + x];
          if (c !== transparent) colours.copy(canvas, ((top + y) * width + left + x) * 3, c * 3, c * 3 + 3);
        }
      frames.push({ delay, rgb: Buffer.from(canvas) });
    } else {
      throw new Error('unexpected GIF block ' + block);
    }
  }
  return { width, height, loops, frames };
}

module.exports = { decodeGif };
