import { useCallback, useState } from 'react';
import { FormFrame } from '../../editor/blocks/frame/FormFrame.jsx';
import { useOpenForm } from '../../editor/blocks/frame/OpenFormContext.jsx';
import { useDiscardGuard } from '../../editor/blocks/forms/useDiscardGuard.js';
import { useConfirm } from '../../editor/layout/ConfirmProvider.jsx';
import { useMapState } from '../../editor/maps/MapStateProvider.jsx';
import { MapSubsection } from '../../editor/maps/MapSubsection.jsx';
import { MapInteractionsButton } from '../../editor/maps/MapInteractionsButton.jsx';
import { askRemoveAddedBlock } from '../../editor/maps/removeBlockQuestion.js';
import { useMapSubmitState, useResubmitLatestChoice } from '../../editor/maps/useMapSubmitState.js';
import { useMapSubsection } from '../../editor/maps/useMapSubsection.js';
import { webmapFormValues } from './formValues.js';

// The map block form. A new block is added as soon as its server and map are
// chosen, so that the preview shows the map while the author sets it up.
export function WebmapForm() {
  const {
    t,
    formValues = {},
    blockType,
    edit,
    close,
    closeForm,
    removeBlock,
    onSubmit,
    onServerError,
    setHasError,
    enterInteractions,
    interactionsMode,
  } = useOpenForm();
  const mapState = useMapState();
  const openConfirm = useConfirm();
  const submitState = useMapSubmitState();
  const discardGuard = useDiscardGuard(edit, close);

  const [defaultValues] = useState(() => webmapFormValues(formValues, { type: blockType.webmap, edit }));
  const storedId = formValues?.id ?? '';
  const mapId = formValues?.type === blockType.webmap && storedId ? storedId : '';
  // From the moment the form's block has an id, the frame's own rules drive
  // the submit button.
  const [hadId, setHadId] = useState(false);
  if (storedId && !hadId) setHadId(true);

  const sub = useMapSubsection({
    startServer: defaultValues.server,
    storedMap: formValues?.map ?? '',
    mapId,
    onServerError,
  });

  const submitValues = useCallback(
    (values, keepOpen) => {
      const filled = values.id ? values : { ...values, id: storedId };
      onSubmit(filled, edit || Boolean(filled.id), keepOpen, !edit);
    },
    [onSubmit, edit, storedId],
  );

  const onFieldChange = useCallback(
    (values, readChoice) => {
      if (submitState.isPending()) {
        submitState.deferChoice(readChoice);
        return;
      }
      if (storedId && values.server === formValues?.server && values.map === formValues?.map) return;
      if (mapId && values.map !== formValues?.map) mapState.setLayersLoading(mapId, true);
      submitState.setInProgress(true, true);
      submitValues(values, true);
    },
    [submitState, storedId, formValues, mapId, mapState, submitValues],
  );
  useResubmitLatestChoice(submitState, onFieldChange);

  const authorSubmit = (values) => {
    submitState.markUserSubmitted();
    submitValues(values, false);
  };

  const beforeClose = () => {
    if (!discardGuard()) return false;
    if (edit || submitState.userSubmitted || !storedId) return true;
    askRemoveAddedBlock({ t, openConfirm, submitState, removeBlock, mapState, blockId: storedId, mapId, closeForm });
    return false;
  };

  const leftButton = (
    <MapInteractionsButton
      t={t}
      enabled={Boolean(mapId)}
      onEnter={() => enterInteractions?.(mapId, storedId, mapState.getLayers(mapId), sub.zoomSeries)}
      mapId={mapId || null}
      blockId={storedId || null}
    />
  );

  return (
    <FormFrame
      title={t('block.webmap.title', 'KVX WebMap')}
      defaultValues={defaultValues}
      onSubmit={authorSubmit}
      submit={{
        label: t('block.common.save', 'Save Block'),
        keepOpen: true,
        auto: !hadId,
        autoSubmitted: submitState.autoSubmitted,
        isSubmitting: submitState.submitting,
        disabled: sub.isNewServer,
      }}
      showTips={false}
      leftButton={leftButton}
      beforeClose={beforeClose}
    >
      {({ control, setValue, getValues, trigger }) => (
        <MapSubsection
          t={t}
          control={control}
          setValue={setValue}
          getValues={getValues}
          trigger={trigger}
          sub={sub}
          edit={edit}
          storedServer={formValues?.server ?? ''}
          storedMap={formValues?.map ?? ''}
          startMap={defaultValues.map}
          mapId={mapId}
          fractionDigits={3}
          interactionsMode={interactionsMode}
          onFieldChange={onFieldChange}
          onServerOrMapChange={() => setHasError?.(false)}
        />
      )}
    </FormFrame>
  );
}
