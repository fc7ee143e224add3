// Shared pieces of the SCORM package's tests (Chromium and Firefox): the
// built package unzipped beside a stand-in LMS (lms/, with scorm-again's
// SCORM 1.2 run-time), both served from one origin as an LMS serves its
// content, and the walk through both chapters that the tests drive in the
// launch page's frame.
import { execFileSync } from "node:child_process";
import { copyFileSync, cpSync, mkdirSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { site } from "./harness.mjs";
import { start_server } from "../serve.mjs";

// The package the build wrote beside the site folder.
export function package_path() {
  const folder = dirname(site);
  const zips = readdirSync(folder).filter((name) => /^grammar-tutorial-scorm-.+\.zip$/.test(name));
  if (zips.length !== 1) throw new Error(`expected one SCORM package in ${folder}, found ${zips.join(", ") || "none"}`);
  return join(folder, zips[0]);
}

// The zip's entries, in its order.
export const zip_names = (zip) => execFileSync("zipinfo", ["-1", zip], { encoding: "utf8" }).split("\n").filter(Boolean);

// The package unzipped into course/ and the stand-in LMS in lms/, served
// on 127.0.0.1; `stop()` ends the server and removes the folder.
export async function serve_lms() {
  const root = mkdtempSync(join(tmpdir(), "tutorial-lms-"));
  mkdirSync(join(root, "course"));
  execFileSync("unzip", ["-q", package_path(), "-d", join(root, "course")]);
  cpSync(fileURLToPath(new URL("lms/", import.meta.url)), join(root, "lms"), { recursive: true });
  copyFileSync(scorm_again_script, join(root, "lms", "scorm12.js"));
  const { server, url } = await start_server(root);
  return {
    root, url, lms: `${url}lms/lms.html`,
    stop: () => {
      server.closeAllConnections?.();
      server.close();
      rmSync(root, { recursive: true, force: true });
    },
  };
}

// scorm-again's browser script of the SCORM 1.2 run-time (window.Scorm12API),
// where the test script installed the npm packages or beside the package.
const modules = process.env.TUTORIAL_NODE_MODULES ?? fileURLToPath(new URL("../node_modules/", import.meta.url));
const scorm_again_script = join(modules, "scorm-again", "dist", "scorm12.js");

// The answer keys of the walk: Exercise 21 (interjection) and Exercise 15
// (preposition), each item's expected answer, as the exercises' records
// give them.
export const exercise_21 = ["My", "well", "wow", "so", "alas", "ouch", "oh", "oops", "wonderful", "fiddle"];
export const exercise_15 = ["over the fence", "After Easter", "to the museum", "to your house", "according to Maria",
                            "for the test", "under the porch", "onto the platform", "for Tootsie Rolls", "By 1992"];
// What the walk types: 8 of Exercise 21's 10 right, all of Exercise 15's.
export const typed_21 = ["My", "Well", "wow", "so", "alas", "ouch", "oh", "oops", "wunderful", "fiddel"];
export const typed_15 = exercise_15;

// The result the program hands its page at an exercise's score screen.
export function result_of(chapter, id, title, expected, typed) {
  const answers = typed.map((text, i) => ({
    item: i + 1, expected: expected[i], typed: text, right: text.toLowerCase() === expected[i].toLowerCase(),
  }));
  const right = answers.filter((a) => a.right).length;
  return { chapter, id, title, scored: true, items: answers.length, right, missed: answers.length - right, answers };
}

export const result_21 = () => result_of("interjection", "ex21", "Exercise #21", exercise_21, typed_21);
