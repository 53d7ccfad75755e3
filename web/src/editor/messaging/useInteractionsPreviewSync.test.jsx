// @vitest-environment jsdom
import { describe, expect, it, vi } from 'vitest';
import PropTypes from 'prop-types';
import { render } from '../testing/render.jsx';
import { useInteractionsPreviewSync } from './useInteractionsPreviewSync.js';

function Sync(props) {
  useInteractionsPreviewSync(props);
  return null;
}
Sync.propTypes = {
  sendDataToPreview: PropTypes.func.isRequired,
  actions: PropTypes.object,
  triggers: PropTypes.object,
  modelReady: PropTypes.bool,
  hasBlocks: PropTypes.bool,
  restoredPage: PropTypes.bool,
};

const zoom = { a1: { name: 'Zoom', target: 'm1', steps: [] } };

describe('useInteractionsPreviewSync', () => {
  it('sends only while the model is ready and the page has blocks, and only on a change', async () => {
    const send = vi.fn();
    const base = { sendDataToPreview: send, actions: {}, triggers: {}, restoredPage: false };
    const view = await render(<Sync {...base} modelReady={false} hasBlocks />);
    await view.rerender(<Sync {...base} modelReady hasBlocks={false} />);
    expect(send).not.toHaveBeenCalled();
    await view.rerender(<Sync {...base} modelReady hasBlocks />);
    await view.rerender(<Sync {...base} actions={{}} modelReady hasBlocks />);
    expect(send).toHaveBeenCalledTimes(1);
    await view.rerender(<Sync {...base} actions={zoom} modelReady hasBlocks />);
    expect(send).toHaveBeenCalledTimes(2);
    expect(send).toHaveBeenLastCalledWith({ actions: zoom, triggers: {} }, 'set_interactions', true);
    await view.unmount();
  });

  it('sends once more right after a restore, even when nothing changed', async () => {
    const send = vi.fn();
    const base = { sendDataToPreview: send, actions: zoom, triggers: {}, modelReady: true, hasBlocks: true };
    const view = await render(<Sync {...base} restoredPage={false} />);
    await view.rerender(<Sync {...base} restoredPage />);
    await view.rerender(<Sync {...base} restoredPage />);
    expect(send).toHaveBeenCalledTimes(2);
    await view.unmount();
  });
});
