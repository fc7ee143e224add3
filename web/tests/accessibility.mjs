// Reads what Chromium's accessibility tree exposes (over the DevTools
// protocol's Accessibility domain), as a screen reader would get it.
export async function ax_tree(page) {
  const session = page.ax_session ?? (page.ax_session = await page.context().newCDPSession(page));
  await session.send("Accessibility.enable");
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  const by_id = new Map(nodes.map((node) => [node.nodeId, node]));
  return { nodes, by_id };
}

const role_of = (node) => node.role?.value ?? "";
const name_of = (node) => node.name?.value ?? "";
export const property = (node, name) => node.properties?.find((p) => p.name === name)?.value?.value;

// The text of a node's subtree, from its static text nodes.
function text_under({ by_id }, node) {
  if (role_of(node) === "StaticText") return name_of(node);
  return (node.childIds ?? []).map((id) => by_id.get(id)).filter(Boolean)
    .map((child) => text_under({ by_id }, child)).join("");
}

// The nodes with `role` (and, if given, that name).
export async function ax_nodes(page, role, name) {
  const tree = await ax_tree(page);
  return tree.nodes.filter((node) => !node.ignored && role_of(node) === role &&
    (name === undefined || name_of(node) === name));
}

// The lines the live region holds: one per paragraph in it.
export async function announced(page) {
  const tree = await ax_tree(page);
  const log = tree.nodes.find((node) => !node.ignored && role_of(node) === "log");
  if (!log) throw new Error("no live region in the accessibility tree");
  return (log.childIds ?? []).map((id) => tree.by_id.get(id)).filter((node) => node && !node.ignored)
    .map((node) => text_under(tree, node));
}

// Waits until the live region's lines satisfy `check`; returns them.
export async function wait_for_announced(page, check, timeout = 15000) {
  const end = Date.now() + timeout;
  let lines = [];
  for (;;) {
    lines = await announced(page);
    if (check(lines)) return lines;
    if (Date.now() > end) throw new Error(`not announced in time; the live region holds:\n${lines.join("\n")}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}
