// Writes the page's version into its service worker: a hash of every file the worker keeps,
// so the worker changes, and browsers copy the new version, exactly when one of them does.
//   node stamp.mjs <page folder>
import {createHash} from "node:crypto";
import {readFileSync, readdirSync, writeFileSync} from "node:fs";
import {join, relative} from "node:path";

const folder = process.argv[2];
const kept = /\.(html|js|wasm|data|webmanifest|png)$/;

function* Files(dir) {
  for (const entry of readdirSync(dir, {withFileTypes: true}).sort((a, b) => a.name.localeCompare(b.name))) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* Files(path);
    else if (kept.test(entry.name) && entry.name !== "sw.js") yield path;
  }
}

const hash = createHash("sha256");
for (const file of Files(folder)) hash.update(relative(folder, file)).update("\0").update(readFileSync(file));
const worker = join(folder, "sw.js");
const source = readFileSync(worker, "utf8");
const stamped = source.replace(/^const VERSION = ".*";$/m, `const VERSION = "${hash.digest("hex").slice(0, 16)}";`);
if (stamped === source && !/^const VERSION = "[0-9a-f]{16}";$/m.test(source)) {
  console.error(`stamp.mjs: ${worker} has no line const VERSION = "...";`);
  process.exit(1);
}
writeFileSync(worker, stamped);
