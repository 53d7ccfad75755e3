// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { render } from '../testing/render.jsx';
import { DraggableDialog } from './DraggableDialog.jsx';

let view;
afterEach(async () => {
  await view?.unmount();
  view = undefined;
});

const dialog = () => document.querySelector('[role="dialog"]');
const buttons = () => [...dialog().querySelectorAll('.MuiDialogActions-root button')].map((b) => b.textContent);

describe('draggable dialog', () => {
  it('is labelled by its title, whose id has no colons', async () => {
    view = await render(<DraggableDialog title="Page Options" open onClose={() => {}} />);
    const id = dialog().getAttribute('aria-labelledby');
    expect(id).toMatch(/^dialog-title[^:]+$/);
    expect(document.getElementById(id).textContent).toBe('Page Options');
  });

  it.each([
    ['close only', { onClose: true }, ['Close']],
    ['close and save', { onClose: true, onSave: true }, ['Close', 'Save']],
    ['own labels', { onClose: true, onSave: true, closeLabel: 'Cancel', saveLabel: 'Apply' }, ['Cancel', 'Apply']],
    ['no close function', {}, []],
  ])('action row with %s', async (_name, props, expected) => {
    view = await render(
      <DraggableDialog
        title="T"
        open
        onClose={props.onClose ? () => {} : undefined}
        onSave={props.onSave ? () => {} : undefined}
        closeLabel={props.closeLabel}
        saveLabel={props.saveLabel}
      />,
    );
    expect(buttons()).toEqual(expected);
  });

  it('passes the event and reason on to onClose', async () => {
    const onClose = vi.fn();
    view = await render(<DraggableDialog title="T" open onClose={onClose} closeIcon />);
    expect(dialog().querySelector('.MuiDialogActions-root')).toBeNull();
    await act(async () => dialog().querySelector('button[aria-label="Close"]').click());
    expect(onClose).toHaveBeenLastCalledWith(expect.any(Object), 'closeButton');
    await act(async () => {
      dialog().dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    expect(onClose).toHaveBeenLastCalledWith(expect.any(Object), 'escapeKeyDown');
  });

  it('replaces the action row with its own actions', async () => {
    view = await render(
      <DraggableDialog title="T" open onClose={() => {}} actions={<button type="button">Done</button>} />,
    );
    expect(buttons()).toEqual(['Done']);
  });
});
