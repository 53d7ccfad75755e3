// Steps of the sidebar and the interactions editor in whole-app tests,
// taken with the pointer as a user takes them.
import { centreInFrame, click, findElement, hoverAt, inFrame, previewScript, typeInto } from './pointer.js';
import { waitForListClosed } from './selectSteps.js';
import { waitUntil } from './waiting.js';

// A selector below the sidebar, and one of a test id below it.
export const sidebar = (selector) => `#sidebar-content ${selector}`;
export const testId = (id) => sidebar(`[data-testid="${id}"]`);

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

// From the interactions list, starts an interaction `name` triggered by the
// heading `anchor` and gives it a new action `action`; ends in the action's
// editor, which has no steps yet.
export async function newInteractionWithAction(app, { name, anchor, action }) {
  await click(app, testId('interaction-add'));
  await waitForSidebarText(app, 'Add Interaction');
  await typeInto(app, sidebar('[data-testid="interaction-name-field"]'), name);
  await click(app, testId('wizard-next'));
  await pickListOption(app, 'interaction-trigger', `[data-anchor="${anchor}"]`);
  await click(app, testId('wizard-next'));
  await click(app, testId('action-create'));
  await typeInto(app, sidebar('[data-testid="action-name-field"]'), action);
  await click(app, testId('action-name-save'));
  await waitForSidebarText(app, 'No steps defined.');
}

// The X and Y of the map form in the sidebar (null while there is none).
export const mapFormLocation = async (app) => ({
  x: await fieldValue(app, sidebar('form[data-block-form] input[name="x"]')),
  y: await fieldValue(app, sidebar('form[data-block-form] input[name="y"]')),
});

// Scrolls a block of the preview into view, rests the pointer on it so that
// its buttons show, then clicks one of them ("btn-edit", "btn-delete"). (A map
// block may fill the whole preview, so the pointer goes to its centre point.)
export async function clickBlockButton(app, blockId, button) {
  const block = `[data-block-id="${blockId}"]`;
  await previewScript(app, `document.querySelector('${block}').scrollIntoView({ block: 'start' })`);
  const centre = await waitUntil('the block in view', () => centreInFrame(app, 'iframe#preview', block));
  await hoverAt(app, centre);
  await inFrame(app, () => click(app, `${block} .${button}`));
}
