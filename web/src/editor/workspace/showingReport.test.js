import { describe, expect, it, vi } from 'vitest';
import { createShowingReport, pageLabel } from './showingReport.js';

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('telling the shell which page the preview shows', () => {
  it('names a page sent to a connected document at once, and one that waits for a new document once it connects', async () => {
    const tell = vi.fn();
    let file = '/pages/harbour.folvaren';
    const report = createShowingReport(tell, () => file);
    report.sent('Harbour', true);
    report.sent('Harbour', true);
    await flush();
    expect(tell.mock.calls).toEqual([['Harbour (harbour.folvaren)']]);

    // Another page is opened: its markup waits for a new document, while the
    // old one may still run its scripts as it goes.
    file = '/pages/bay.folvaren';
    report.sent('Quiet Bay', false);
    report.sent('Quiet Bay', true);
    await flush();
    expect(tell).toHaveBeenCalledTimes(1);
    report.connected();
    await flush();
    expect(tell.mock.calls.at(-1)).toEqual(['Quiet Bay (bay.folvaren)']);
  });

  it.each([
    ['Harbour', '/p/harbour.folvaren', 'Harbour (harbour.folvaren)'],
    ['  ', 'C:\\pages\\bay.folvaren', 'Untitled (bay.folvaren)'],
    ['New Page', '', 'New Page'],
    [undefined, null, 'Untitled'],
  ])('labels %j at %j as %j', (title, path, label) => {
    expect(pageLabel(title, path)).toBe(label);
  });
});
