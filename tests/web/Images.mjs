// PNG screenshots compared pixel by pixel, and the checks a saved JPEG must pass.
import {readFileSync} from "node:fs";
import {createRequire} from "node:module";

const require = createRequire(import.meta.url);
export const {PNG} = require("../../web/node_modules/pngjs");

export function ReadPng(bytes) {
  return PNG.sync.read(Buffer.isBuffer(bytes) ? bytes : readFileSync(bytes));
}

// How two images differ in colour: the number of pixels whose red, green or blue differ, and
// the largest difference of one channel. Alpha is left out: the page is opaque.
export function Difference(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return {sizes: `${a.width}x${a.height} against ${b.width}x${b.height}`, pixels: Infinity, largest: Infinity};
  let pixels = 0;
  let largest = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let differs = false;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      if (d) differs = true;
      largest = Math.max(largest, d);
    }
    if (differs) ++pixels;
  }
  return {pixels, largest};
}

// The width and height a baseline JPEG declares, or null when the bytes are not a complete
// JPEG: start of image, segments each with its length, a frame header, and end of image.
export function JpegSize(bytes) {
  if (bytes.length < 4 || bytes[0] !== 0xff || bytes[1] !== 0xd8) return null;
  if (bytes[bytes.length - 2] !== 0xff || bytes[bytes.length - 1] !== 0xd9) return null;
  for (let at = 2; at + 4 <= bytes.length;) {
    if (bytes[at] !== 0xff) return null;
    const marker = bytes[at + 1];
    const length = (bytes[at + 2] << 8) | bytes[at + 3];
    if (marker === 0xc0 || marker === 0xc2)
      return {height: (bytes[at + 5] << 8) | bytes[at + 6], width: (bytes[at + 7] << 8) | bytes[at + 8]};
    if (marker === 0xda) return null;
    at += 2 + length;
  }
  return null;
}

// The smallest rectangle (right and bottom included) holding every pixel whose colour differs
// between two images of one size, or null when none does.
export function DifferingArea(a, b) {
  let area = null;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      if (a.data[i] === b.data[i] && a.data[i + 1] === b.data[i + 1] && a.data[i + 2] === b.data[i + 2]) continue;
      area = area || {left: x, top: y, right: x, bottom: y};
      area.left = Math.min(area.left, x);
      area.right = Math.max(area.right, x);
      area.bottom = y;
    }
  return area;
}
