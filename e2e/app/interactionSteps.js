// Steps of the sidebar and the interactions editor in whole-app tests,
// taken with the pointer as a user takes them.
import { click, findElement, inFrame } from './pointer.js';
import { waitForListClosed } from './selectSteps.js';
import { waitUntil } from './waiting.js';

export const sidebarText = (app) =>
  app.executeScript("return document.getElementById('sidebar-content')?.textContent ?? ''");

export const waitForSidebarText = (app, text) =>
  waitUntil(`"${text}" in the sidebar`, async () => (await sidebarText(app)).includes(text));

// The value of the field `selector`, or null when there is none.
export const fieldValue = (app, selector) =>
  app.executeScript(`return document.querySelector(${JSON.stringify(selector)})?.value ?? null`);

// Opens the select with the element id `selectId` and clicks its option
// `optionSelector` (below the open list).
export async function pickListOption(app, selectId, optionSelector) {
  await click(app, `#${selectId}`);
  await click(app, `[role="listbox"] ${optionSelector}`);
  await waitForListClosed(app);
}

// Answers the open question with its button `label` ("yes", "no");
// resolves with the question's text.
export async function answerQuestion(app, label) {
  const text = await waitUntil('the question', () =>
    app.executeScript("return document.getElementById('alert-dialog-description')?.textContent || null"),
  );
  await click(app, `[data-testid="confirm-${label}"]`);
  await waitUntil('the question to close', async () => !(await findElement(app, '[role="dialog"]')));
  return text;
}

// Clicks the trigger indicator beside a heading of the preview, which opens
// the interactions editor's list.
export async function clickIndicator(app, heading) {
  await inFrame(app, () => click(app, `#${heading} .trigger-indicator`, { what: `the indicator of ${heading}` }));
  await waitForSidebarText(app, 'Map Interactions');
}
