// What a screen reader gets, read from Chromium's accessibility tree: the
// page's landmarks and the live region's announcements of each screen, of
// the student's typing, of a score, and of words marked by colour alone.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { announced, ax_nodes, property, wait_for_announced } from "./accessibility.mjs";
import { answer, browser, open_page, share_browser_and_pages, url, wait_for_text } from "./harness.mjs";

share_browser_and_pages();

async function open_contents(name) {
  const page = await open_page(browser, `${url}${name}.html`);
  await wait_for_text(page, "Type the letter of your choice.", 22);
  await wait_for_announced(page, (lines) => lines.at(-1) === "Type the letter of your choice.");
  return page;
}

// Presses `key` and waits until the live region holds a line `last` at
// its end; gives the lines.
async function press_until(page, key, last) {
  await page.keyboard.press(key);
  return wait_for_announced(page, (lines) => lines.at(-1) === last);
}

// The lines announced after the first `count` ones, once they have settled.
async function added_since(page, count, settled) {
  return (await wait_for_announced(page, (lines) => settled(lines.slice(count)))).slice(count);
}

const contents = [
  "Table of Contents",
  "A Page 55 - Interjections defined",
  "B Page 56 - Exercise #21",
  "C Page 57 - Exercise #22",
  "D Page 58 - Review parts of speech",
  "E Page 59 - Review Exercise C",
  "F Page 60 - Review Exercise D",
  "G FOOTNOTES",
  "H MAIN MENU",
  "I EXIT - Return to DOS",
  "J Page A-22 - Extra Exercise #22",
  "K Page A-23 - Extra Exercise #23",
  "L Page A-24 - Extra Exercise #24",
  "Type the letter of your choice.",
];

describe("screen readers", { concurrency: true }, () => {
  test("the page has a language, a heading, a labelled grid and a polite live region", async () => {
    const page = await open_page(browser, `${url}interjection.html`);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    assert.equal((await ax_nodes(page, "heading", "Part E - The interjection")).length, 1);
    assert.equal((await ax_nodes(page, "application", "Part E - The interjection: the tutorial's screen")).length, 1);
    const [log] = await ax_nodes(page, "log");
    assert.equal(property(log, "live"), "polite");
    // Off the screen, but not hidden from the tree.
    const box = await page.locator("#announcements").boundingBox();
    assert.ok(box.width <= 1 && box.height <= 1, JSON.stringify(box));
    await page.context().close();
  });

  test("the title, then the Table of Contents in reading order with the prompt last", async () => {
    const page = await open_page(browser, `${url}interjection.html`);
    // The cross and the block letters are pictures of stars: only the legend is read.
    await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
    assert.deepEqual(await wait_for_announced(page, (lines) => lines.length > 0), ["(C) 1988, Vorandel Morev."]);
    // The Table of Contents replaces what the title said.
    assert.deepEqual(await wait_for_announced(page, (lines) => lines.length > 1, 15000), contents);
    // A key the screen does not take says nothing.
    await page.keyboard.press("x");
    await page.keyboard.press("Enter");
    await page.waitForTimeout(300);
    assert.deepEqual(await announced(page), contents);
    await page.context().close();
  });

  test("an answer screen while typing: each echoed key once, refused keys not, then the next item", async () => {
    const page = await open_contents("interjection");
    await press_until(page, "b", "When you understand the directions, type N for NEXT screen.");
    const screen = await press_until(page, "n", "1.");
    assert.deepEqual(screen.slice(0, 3), [
      "1. My, it is a warm day!", "2. Well, I think we should go home now.", "3. Wow! Look at that lightning!",
    ]);
    assert.equal(screen.length, 11, "ten items, then the field's label as the prompt");

    // Backspace on an empty field and the tenth letter of a 9-letter field
    // are refused; a blank is named.
    await page.keyboard.press("Backspace");
    await page.keyboard.type("My");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("y abcdefgh");
    const typed = await added_since(page, screen.length, (lines) => lines.length >= 11);
    assert.deepEqual(typed, ["M", "y", "deleted y", "y", "space", "a", "b", "c", "d", "e", "f"]);
    await page.waitForTimeout(300);
    assert.equal((await announced(page)).length, screen.length + typed.length, "g and h are refused");

    // Enter: the next item is read, not the answer again.
    await page.keyboard.press("Enter");
    const next = await added_since(page, screen.length + typed.length, (lines) => lines.at(-1) === "2.");
    assert.deepEqual(next, ["2. Well, I think we should go home now.", "2."]);
    await page.context().close();
  });

  test("the score line and graded message when they appear, then the summary", async () => {
    const page = await open_contents("interjection");
    await press_until(page, "b", "When you understand the directions, type N for NEXT screen.");
    await press_until(page, "n", "1.");
    for (const word of ["My", "Well", "wow", "so", "alas", "ouch", "oh", "oops", "wonderful"]) await answer(page, word);
    const asked = (await wait_for_announced(page, (lines) => lines.at(-1) === "10.")).length;
    await answer(page, "oink");
    assert.deepEqual(await added_since(page, asked, (lines) => lines.at(-1)?.startsWith("Type Z")), [
      "o", "i", "n", "k",
      "Very good work! You got 9 correct and only missed 1.",
      "Type Z for a summary of your work on Exercise 21.",
    ]);

    const summary = await press_until(page, "z", "Type N for NEXT page; I for INDEX.");
    assert.deepEqual(summary.slice(0, 4), [
      "The correct answers are in white on the left. Your answers",
      "are in black on the right. Compare the two lists carefully",
      "to see what you missed.",
      "1. My 1. My",
    ]);
    assert.equal(summary.at(-2), "10. Fiddle 10. oink");
    assert.equal(summary.length, 3 + 10 + 1);
    await page.context().close();
  });

  test("Extra Exercise 24 names the green word of every item", async () => {
    const page = await open_contents("interjection");
    const directions = await press_until(page, "l",
      "When you understand the directions, type N for NEXT screen.");
    // The black title before the white directions marks nothing; the red words do.
    assert.equal(directions[0], "Extra Exercise 24. You have learned that we define words");
    assert.ok(directions.includes("speech of the green word. You will have to list these (red word: will)"));

    const screen = await press_until(page, "n", "1.");
    assert.equal(screen[0], "Choices: interjection, noun, pronoun, adjective, verb, adverb");
    assert.equal(screen[6], "6. How well did she play the guitar? (green word: well)");
    const green = screen.slice(1, 21).map((line) => line.match(/\(green word: (\w+)\)$/)?.[1]);
    assert.deepEqual(green, [
      "Boy", "boy", "beautiful", "Beautiful", "Well", "well", "well", "well", "Goodness", "goodness",
      "My", "My", "Help", "help", "Help", "Wonderful", "wonderful", "Fiddle", "fiddle", "fiddle",
    ]);
    await page.context().close();
  });

  // Other screens where colour alone marks words, and one where it does not.
  const marked = [
    { name: "page 55's rule and examples", program: "interjection", keys: ["a"],
      lines: ["2g. An interjection is a word used to express an emotion. (red word: interjection)",
              "The ice cream, alas, melted. (green word: alas)"] },
    { name: "Review Exercise D's yellow words", program: "interjection", keys: ["f", "n"],
      lines: ["1. Hark! I hear something. (yellow word: Hark)",
              "5. We need not only money but also prayer. (yellow words: not only, but also)"] },
    { name: "Review Exercise C's numbered words", program: "interjection", keys: ["e", "n"],
      lines: ["5.makes me lie 6.down to rest 7.in 8.green fields, and 9.he leads me (yellow words: makes, down, in, green, he)"] },
    { name: "page 58's defined terms", program: "interjection", keys: ["d"],
      lines: ["A pronoun is a substitute for a noun. (white word: pronoun)"] },
    { name: "the helping verbs in black", program: "interjection", keys: ["e", "c"],
      lines: ["We have been studying verbs. (black words: have been)"] },
    { name: "the linking-verb examples: both labels, and the verbs in black", program: "interjection",
      keys: ["e", "b", "n"],
      lines: ["Action Rosa looked at the map of the city. (red word: Action; black word: looked)",
              "Linking Rosa looked tired after the long walk. (red word: Linking; black word: looked)",
              "Action Tobin felt the soft fur of the kitten. (red word: Action; black word: felt)",
              "Linking Tobin felt proud of his science project. (red word: Linking; black word: felt)"] },
    { name: "the quiz's green word and the red words of a wrong answer", program: "preposition", keys: ["g", "a"],
      lines: ["1. Tina ran around the bend of the river. (green word: around)",
              "No, \"around\" relates the noun bend to ran. (red words: bend, ran)"] },
    { name: "page 49's example and note", program: "preposition", keys: ["f"],
      lines: ["The button fell off. [Off is an adverb modifying the (green word: off)",
              "verb fell.] (red word: fell)"] },
  ];

  for (const { name, program, keys, lines } of marked) {
    test(`words marked by colour: ${name}`, async () => {
      const page = await open_contents(program);
      // Keys typed ahead answer the screens that follow; the last one is read.
      for (const key of keys) await page.keyboard.press(key);
      await wait_for_announced(page, (now) => lines.every((line) => now.includes(line)));
      await page.context().close();
    });
  }

  test("the footnotes menu: its key letters in yellow are not words", async () => {
    const page = await open_contents("interjection");
    const menu = await press_until(page, "g", "R - RETURN to Index");
    assert.deepEqual(menu.filter((line) => line.includes("(")), []);
    await page.context().close();
  });
});
